// A single-precision number written as the four bytes MKS$ gives for it, byte 0 first:
// mks(0xABAA2A7F) is the number whose bytes are AB AA 2A 7F.
#pragma once

#include <cstdint>

#include "console/text/single.h"

namespace quill::testing_support {

inline Single mks(std::uint32_t shown) {
    return Single::fromBytes(
        {static_cast<std::uint8_t>(shown >> 24), static_cast<std::uint8_t>(shown >> 16),
         static_cast<std::uint8_t>(shown >> 8), static_cast<std::uint8_t>(shown)});
}

}  // namespace quill::testing_support
