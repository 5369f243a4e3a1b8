/*
 * Keeps an RGBA copy of the last frame between calls, so that a call for the same size rewrites
 * just the rows given.
 */
#include "frontend/web/page_pixels.h"

namespace quill::web {

render::RowRuns PagePixels::convert(const render::Frame& frame,
                                    const std::optional<render::RowRuns>& rows) {
    const bool resized = frame.width != width_ || frame.height != height_;
    if (resized) {
        width_ = frame.width;
        height_ = frame.height;
        // Sets each alpha byte to 255 until the next resize; the loop below writes only colours.
        rgba_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 255);
    }
    // A resize has wiped the earlier pixels, so the rows that changed would not be enough.
    render::RowRuns runs = rows && !resized ? *rows : render::RowRuns{{0, height_}};
    const auto width = static_cast<std::size_t>(width_);
    for (const render::FrameRows& run : runs) {
        for (auto at = static_cast<std::size_t>(run.first) * width;
             at < static_cast<std::size_t>(run.last) * width; ++at) {
            const cga::Rgb& p = frame.pixels[at];
            std::uint8_t* out = &rgba_[at * 4];
            out[0] = p.r;
            out[1] = p.g;
            out[2] = p.b;  // out[3] stays 255
        }
    }
    return runs;
}

}  // namespace quill::web
