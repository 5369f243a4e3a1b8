// The title's three images in the picture layout, as 16-bit words (a width word in bits, a
// rows word, then the rows), converted at build time from the drawings in assets/title.
#pragma once

#include <cstdint>
#include <span>

namespace quill {

extern const std::span<const std::uint16_t> kTitleNameImage;   // 299 x 68: the product's name
extern const std::span<const std::uint16_t> kTitleMarkImage;   // 61 x 61: the quill and inkwell
extern const std::span<const std::uint16_t> kTitleMakerImage;  // 174 x 14: the maker's line

}  // namespace quill
