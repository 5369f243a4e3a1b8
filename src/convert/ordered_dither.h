// Ordered dithering of a drawing into the few colours of a graphics mode, in linear light: each
// pixel is seen as a mix of the two colours whose mixes come nearest to it, light added as the
// eye adds it from afar, and an 8 x 8 threshold pattern picks one of the two at each place, so
// a mix of 30 % shows as 30 % of the places and the picture keeps its brightness. A pixel that
// is one of the colours stays that colour.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "console/model/cga.h"
#include "frontend/render/frame.h"

namespace quill::convert {

// A colour in linear light, each channel 0..1.
struct LinearRgb {
    double r = 0, g = 0, b = 0;
};
// sRGB's transfer curve, both ways (8-bit encoded values).
double linearFromSrgb(std::uint8_t value);
std::uint8_t srgbFromLinear(double value);
LinearRgb linearRgb(cga::Rgb colour);
cga::Rgb srgb(LinearRgb colour);

// The pair of colours (indices, first <= second) and the share of the second between them
// whose mix comes nearest to a pixel, and how far it stays from it (squared, in linear light).
struct Mix {
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    double share = 0;   // of the second colour, 0..1
    double missed = 0;  // squared distance from the pixel to the mix
};
Mix bestMix(LinearRgb pixel, std::span<const LinearRgb> colours);
// What the mix looks like from afar.
LinearRgb mixed(const Mix& mix, std::span<const LinearRgb> colours);

// The colour numbers of the drawing's pixels, row by row (indices into `colours`, at least
// one).
std::vector<std::uint8_t> ditheredColourNumbers(const render::Frame& drawing,
                                                std::span<const cga::Rgb> colours);

}  // namespace quill::convert
