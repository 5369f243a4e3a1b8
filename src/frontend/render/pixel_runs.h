// Runs of eight frame pixels as they lie in memory (internal to the renderer): a byte of
// 1-bit display memory or a glyph row becomes its eight pixels at once, by masks, instead of
// pixel by pixel.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "frontend/render/frame.h"

namespace quill::render {

inline constexpr int kRunPixels = 8;
inline constexpr std::size_t kRunBytes = kRunPixels * sizeof(cga::Rgb);
static_assert(sizeof(cga::Rgb) == 3, "frame pixels are packed 24-bit RGB");

// Eight packed RGB pixels, as three 64-bit words.
struct PixelRun {
    std::array<std::uint64_t, kRunBytes / sizeof(std::uint64_t)> words;
};

// Eight pixels of one colour.
PixelRun solidRun(cga::Rgb colour);
// The solid runs of the adapter's sixteen colours, by colour number.
const std::array<PixelRun, 16>& adapterColourRuns();

// For each value of a byte of one bit a pixel, the run whose pixels are all ones where the
// byte's pixel is on, in the order cga::pixelInLine gives (the leftmost in bit 7).
const std::array<PixelRun, 256>& onePixelMasks();

// Stores the eight pixels of `mask`: `on` where it is set, `off` elsewhere.
inline void storeChosen(std::uint8_t* to, const PixelRun& mask, const PixelRun& on,
                        const PixelRun& off) {
    const auto word = [&](std::size_t i) {
        const std::uint64_t w = (on.words[i] & mask.words[i]) | (off.words[i] & ~mask.words[i]);
        std::memcpy(to + i * sizeof w, &w, sizeof w);
    };
    static_assert(std::tuple_size_v<decltype(mask.words)> == 3);
    word(0);
    word(1);
    word(2);
}

// The frame's pixels as bytes, three a pixel, row by row.
inline std::uint8_t* frameBytes(Frame& frame) {
    return reinterpret_cast<std::uint8_t*>(frame.pixels.data());
}

}  // namespace quill::render
