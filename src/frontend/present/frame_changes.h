// Which parts of a picture changed from one frame to the next, so that only those are scaled
// and sent to the window. Free of SDL.
#pragma once

#include <optional>
#include <vector>

#include "frontend/present/letterbox.h"
#include "frontend/render/frame.h"

namespace quill::window {

// More rectangles than this are sent as the one rectangle around them all.
inline constexpr std::size_t kMostChangedRects = 32;

// The rectangles of frame pixels in which `after` differs from `before`, top to bottom: each
// run of consecutive rows that changed is one rectangle, from the leftmost to the rightmost
// pixel that changed in those rows. Only the runs `rows` are compared when given (the others are
// known to be the same). Frames of different sizes give the whole of `after`; equal frames give
// none.
std::vector<PixelRect> changedRects(const render::Frame& before, const render::Frame& after,
                                    const std::optional<render::RowRuns>& rows = std::nullopt);

}  // namespace quill::window
