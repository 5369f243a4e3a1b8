// Readable GoogleTest output for the renderer's values.
#pragma once

#include <iomanip>
#include <ostream>

#include "frontend/render/frame.h"

namespace quill::cga {

inline void PrintTo(Rgb colour, std::ostream* os) {
    *os << "#" << std::hex << std::setfill('0') << std::setw(2) << int{colour.r} << std::setw(2)
        << int{colour.g} << std::setw(2) << int{colour.b} << std::dec;
}

}  // namespace quill::cga

namespace quill::render {

inline void PrintTo(const Frame& frame, std::ostream* os) {
    *os << frame.width << "x" << frame.height << " frame";
}

// Parameter tables name their cases. The tests keep their case types in the renderer namespace's
// unnamed namespace, the only place where GoogleTest's lookup of PrintTo finds it.
namespace {

template <typename Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace

}  // namespace quill::render
