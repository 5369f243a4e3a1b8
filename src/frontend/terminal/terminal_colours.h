// The adapter's 16 colours as a terminal's SGR colours: 24-bit where the terminal announces it
// (COLORTERM), the nearest of the 256-colour palette's fixed colours where TERM says it has
// them, else the 16 ANSI colours (whose exact shades are the terminal's own).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/model/cga.h"

namespace quill::terminal {

enum class ColourDepth : std::uint8_t { Ansi16, Indexed256, Direct };

// The depth a terminal announces: Direct for COLORTERM "truecolor" or "24bit", Indexed256 for
// a TERM naming "256color", else Ansi16. Either may be absent.
ColourDepth announcedColourDepth(std::optional<std::string_view> colorterm,
                                 std::optional<std::string_view> term);

namespace detail {

constexpr int squaredDistance(cga::Rgb a, int r, int g, int b) {
    return (a.r - r) * (a.r - r) + (a.g - g) * (a.g - g) + (a.b - b) * (a.b - b);
}

// The colour of palette entry 16..255 of the 256-colour terminals: a 6 x 6 x 6 cube, then 24
// greys.
constexpr std::array<int, 3> indexedColour(int index) {
    constexpr std::array<int, 6> kLevels{0, 95, 135, 175, 215, 255};
    if (index >= 232) {
        const int grey = 8 + 10 * (index - 232);
        return {grey, grey, grey};
    }
    const int cube = index - 16;
    return {kLevels[static_cast<std::size_t>(cube / 36)],
            kLevels[static_cast<std::size_t>(cube / 6 % 6)],
            kLevels[static_cast<std::size_t>(cube % 6)]};
}

constexpr std::uint8_t nearestIndexed(cga::Rgb colour) {
    int best = 16;
    int bestDistance = 1 << 30;
    for (int index = 16; index < 256; ++index) {
        const auto [r, g, b] = indexedColour(index);
        const int distance = squaredDistance(colour, r, g, b);
        if (distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

}  // namespace detail

// Palette entries 16..255 nearest to each adapter colour (entries 0..15 are left out: their
// shades are the terminal's theme).
inline constexpr std::array<std::uint8_t, 16> kIndexedAdapterColours = [] {
    std::array<std::uint8_t, 16> table{};
    for (std::size_t c = 0; c < table.size(); ++c)
        table[c] = detail::nearestIndexed(cga::kAdapterColours[c]);
    return table;
}();

// The ANSI colour number (0..7, red = 1, blue = 4) of an adapter colour's low three bits (blue =
// 1, red = 4); its bit 3 chooses the bright set.
constexpr int ansiColour(int adapter) {
    return ((adapter & 1) << 2) | (adapter & 2) | ((adapter & 4) >> 2);
}

// Appends the SGR parameters (without "\x1b[" and "m") that set the foreground or background
// to adapter colour 0..15, such as "38;2;170;0;0", "48;5;124" or "91".
void appendColourParameters(std::string& out, int adapter, bool foreground, ColourDepth depth);

}  // namespace quill::terminal
