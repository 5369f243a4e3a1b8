#include "frontend/render/cp437_font.h"

#include <algorithm>

namespace quill::render {

std::optional<std::uint8_t> recogniseGlyph(const Glyph& rows) {
    constexpr Glyph kBlank{};
    if (rows == kBlank) return static_cast<std::uint8_t>(' ');
    const auto found = std::find(kCp437Font.begin(), kCp437Font.end(), rows);
    if (found == kCp437Font.end()) return std::nullopt;
    return static_cast<std::uint8_t>(found - kCp437Font.begin());
}

}  // namespace quill::render
