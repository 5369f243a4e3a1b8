#include "console/font8x8.h"

#include "frontend/render/cp437_font.h"

namespace quill {

const GlyphRows& glyphRows(std::uint8_t code) { return render::glyphAt(code); }

std::optional<std::uint8_t> recogniseGlyph(const GlyphRows& rows) { return render::recogniseGlyph(rows); }

}  // namespace quill
