// Colours of the pixels of the graphics modes, as the adapter's colour numbers (0..15) and as
// the colours those numbers show.
#pragma once

#include <array>
#include <cstdint>

#include "console/model/cga.h"

namespace quill::render {

// The adapter colours of the 320 x 200 mode's four colours: colour 0 is the background
// (background & 15); colours 1..3 come from palette & 1, bright when `bright`.
constexpr std::array<std::uint8_t, 4> adapterColours320(int background, int palette, bool bright) {
    const auto& set = cga::kPaletteColours[palette & 1];
    const int add = bright ? 8 : 0;
    return {static_cast<std::uint8_t>(background & 15), static_cast<std::uint8_t>(set[0] + add),
            static_cast<std::uint8_t>(set[1] + add), static_cast<std::uint8_t>(set[2] + add)};
}

// The four colours of the 320 x 200 mode, as adapterColours320 numbers them.
constexpr std::array<cga::Rgb, 4> colours320(int background, int palette, bool bright) {
    const auto numbers = adapterColours320(background, palette, bright);
    return {cga::kAdapterColours[numbers[0]], cga::kAdapterColours[numbers[1]],
            cga::kAdapterColours[numbers[2]], cga::kAdapterColours[numbers[3]]};
}

// The two colours of the 640 x 200 mode: black and white.
inline constexpr std::array<std::uint8_t, 2> kAdapterColours640{0, 15};
inline constexpr std::array<cga::Rgb, 2> kColours640{cga::kAdapterColours[0],
                                                     cga::kAdapterColours[15]};

}  // namespace quill::render
