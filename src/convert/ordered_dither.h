// Ordered dithering of a drawing into the few colours of a graphics mode: each pixel is seen
// as a mix of the two colours that come nearest to it, and an 8 x 8 threshold pattern picks
// one of the two at each place, so a mix of 30 % shows as 30 % of the places. A pixel that is
// one of the colours stays that colour.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "console/model/cga.h"
#include "frontend/render/frame.h"

namespace quill::convert {

// The colour numbers of the drawing's pixels, row by row (indices into `colours`, at least
// one).
std::vector<std::uint8_t> ditheredColourNumbers(const render::Frame& drawing,
                                                std::span<const cga::Rgb> colours);

}  // namespace quill::convert
