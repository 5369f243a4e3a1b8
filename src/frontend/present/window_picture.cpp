#include "frontend/present/window_picture.h"

#include <algorithm>

#include "frontend/present/frame_changes.h"

namespace quill::window {

namespace {

bool hasArea(const PixelRect& r) {
    return r.width > 0 && r.height > 0;
}

// The bars: the target outside `box`, as up to four rectangles.
std::vector<PixelRect> barsAround(const PixelRect& box, int width, int height) {
    const std::vector<PixelRect> bars{
        {0, 0, width, box.y},
        {0, box.y + box.height, width, height - box.y - box.height},
        {0, box.y, box.x, box.height},
        {box.x + box.width, box.y, width - box.x - box.width, box.height}};
    std::vector<PixelRect> kept;
    for (const PixelRect& bar : bars) {
        if (hasArea(bar)) kept.push_back(bar);
    }
    return kept;
}

}  // namespace

std::vector<PixelRect> WindowPicture::paint(const render::Frame& frame, const PixelTarget& target,
                                            bool whole,
                                            const std::optional<render::RowRuns>& rows) {
    const bool sameSize = scaler_ && target.width == targetWidth_ &&
                          target.height == targetHeight_ && frame.width == last_.width &&
                          frame.height == last_.height;
    if (whole || !sameSize) {
        last_ = frame;
        return paintWhole(target);
    }
    std::vector<PixelRect> painted;
    for (const PixelRect& r : changedRects(last_, frame, rows)) {
        keep(frame, r);
        const PixelRect shown = scaler_->targetOf(r);
        if (!hasArea(shown)) continue;
        scaler_->paint(frame, r, target);
        painted.push_back(shown);
    }
    return painted;
}

// Copies the pixels of `r` into the last frame, which differs from `frame` nowhere else.
void WindowPicture::keep(const render::Frame& frame, const PixelRect& r) {
    const auto width = static_cast<std::size_t>(r.width);
    for (int y = r.y; y < r.y + r.height; ++y) {
        const auto start = static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) +
                           static_cast<std::size_t>(r.x);
        std::copy_n(frame.pixels.begin() + static_cast<std::ptrdiff_t>(start), width,
                    last_.pixels.begin() + static_cast<std::ptrdiff_t>(start));
    }
}

std::vector<PixelRect> WindowPicture::repaint(const PixelTarget& target) {
    if (!scaler_) return {};
    return paintWhole(target);
}

std::vector<PixelRect> WindowPicture::paintWhole(const PixelTarget& target) {
    const PixelRect box = letterbox4by3(target.width, target.height);
    scaler_.emplace(last_.width, last_.height, box);
    targetWidth_ = target.width;
    targetHeight_ = target.height;
    if (!hasArea(box)) return {};
    for (const PixelRect& bar : barsAround(box, target.width, target.height)) {
        fillRect(target, bar, pixelOf({0, 0, 0}, target.shifts));
    }
    scaler_->paint(last_, {0, 0, last_.width, last_.height}, target);
    return {{0, 0, target.width, target.height}};
}

}  // namespace quill::window
