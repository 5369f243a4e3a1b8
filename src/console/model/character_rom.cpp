#include "console/model/character_rom.h"

#include <algorithm>

namespace quill {

std::optional<std::uint8_t> recogniseGlyph(const Glyph& rows) {
    constexpr Glyph kBlank{};
    if (rows == kBlank) return static_cast<std::uint8_t>(' ');
    const auto found = std::find(kCharacterRom.begin(), kCharacterRom.end(), rows);
    if (found == kCharacterRom.end()) return std::nullopt;
    return static_cast<std::uint8_t>(found - kCharacterRom.begin());
}

}  // namespace quill
