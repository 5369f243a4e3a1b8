// The adapter's character ROM: the 8 x 8 shapes of the 256 codes of code page 437, as the
// adapter draws text cells and as text is drawn into the graphics modes. Machine data: the
// renderer and the headless cell reader read it from here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace quill {

// One glyph: rows from the top, bit 7 the leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;

// All 256 codes (generated data, see tools/make_cp437_font.py). Codes 0, 32 and 255 are blank;
// every other glyph differs from all the rest.
extern const std::array<Glyph, 256> kCharacterRom;

inline const Glyph& glyphAt(std::uint8_t code) {
    return kCharacterRom[code];
}

// The code whose glyph is exactly `rows`: a blank cell gives ' ' (32), a pattern that is no
// glyph gives nothing.
std::optional<std::uint8_t> recogniseGlyph(const Glyph& rows);

}  // namespace quill
