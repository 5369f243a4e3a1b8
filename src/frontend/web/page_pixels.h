// The canvas's pixels (RGBA, a byte each, opaque) of a frame, converted by the rows that
// changed: the page puts only those on its canvas.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "frontend/render/frame.h"

namespace quill::web {

class PagePixels {
  public:
    // Converts `rows` of `frame` (nothing: all of it; all of it too when the frame's size is
    // not the last one's) and returns the runs converted.
    render::RowRuns convert(const render::Frame& frame, const std::optional<render::RowRuns>& rows);

    const std::uint8_t* data() const { return rgba_.data(); }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    std::vector<std::uint8_t> rgba_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace quill::web
