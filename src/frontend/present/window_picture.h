// The picture in a window's pixels: each new frame is scaled into the target's 4:3 box with
// black bars around it, and only the pixels that show changed frame pixels are painted, so
// the window sends the display no more than what changed (one cell for a blinking cursor).
// Free of SDL.
#pragma once

#include <optional>
#include <vector>

#include "frontend/present/frame_scaler.h"
#include "frontend/present/letterbox.h"
#include "frontend/render/frame.h"

namespace quill::window {

class WindowPicture {
  public:
    // Paints `frame` into `target` and returns the target's rectangles that were painted, to
    // be sent to the display. All of the target (the bars too) is painted when `whole`, the
    // first time, and when the target's or the frame's size has changed; otherwise only what
    // shows pixels that differ from the last frame's, looked for only in `rows` when given
    // (the caller knows the other rows are the same).
    std::vector<PixelRect> paint(const render::Frame& frame, const PixelTarget& target,
                                 bool whole = false,
                                 const std::optional<render::RowRuns>& rows = std::nullopt);
    // Paints the last frame again, all of the target (nothing before the first frame).
    std::vector<PixelRect> repaint(const PixelTarget& target);

  private:
    std::vector<PixelRect> paintWhole(const PixelTarget& target);
    void keep(const render::Frame& frame, const PixelRect& r);

    render::Frame last_;
    std::optional<FrameScaler> scaler_;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
};

}  // namespace quill::window
