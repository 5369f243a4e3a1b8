// Colours of the pixels of the graphics modes.
#pragma once

#include <array>

#include "console/model/cga.h"

namespace quill::render {

// The four colours of the 320 x 200 mode: colour 0 is the background (adapter colour
// background & 15); colours 1..3 come from palette & 1, bright when `bright`.
constexpr std::array<cga::Rgb, 4> colours320(int background, int palette, bool bright) {
    const auto& set = cga::kPaletteColours[palette & 1];
    const int add = bright ? 8 : 0;
    return {cga::kAdapterColours[background & 15], cga::kAdapterColours[set[0] + add],
            cga::kAdapterColours[set[1] + add], cga::kAdapterColours[set[2] + add]};
}

// The two colours of the 640 x 200 mode: black and white.
inline constexpr std::array<cga::Rgb, 2> kColours640{cga::kAdapterColours[0],
                                                     cga::kAdapterColours[15]};

}  // namespace quill::render
