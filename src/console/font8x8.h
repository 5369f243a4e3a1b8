// The adapter's 8 x 8 character shapes, code page 437; bit 7 of a row is its leftmost pixel.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace quill {

using GlyphRows = std::array<std::uint8_t, 8>;

const GlyphRows& glyphRows(std::uint8_t code);

// The character whose shape is exactly these rows (a blank cell reads as a space).
std::optional<std::uint8_t> recogniseGlyph(const GlyphRows& rows);

}  // namespace quill
