#include "frontend/present/frame_changes.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace quill::window {

namespace {

struct ColumnSpan {
    int first;
    int last;  // inclusive
};

// The first and last columns in which row `y` of the two frames (of one size) differ.
std::optional<ColumnSpan> changedColumns(const render::Frame& before, const render::Frame& after,
                                         int y) {
    const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(after.width);
    const cga::Rgb* a = before.pixels.data() + row;
    const cga::Rgb* b = after.pixels.data() + row;
    const auto width = static_cast<std::size_t>(after.width);
    if (std::memcmp(a, b, width * sizeof(cga::Rgb)) == 0) return std::nullopt;
    int first = 0;
    while (a[first] == b[first]) ++first;
    int last = after.width - 1;
    while (a[last] == b[last]) --last;
    return ColumnSpan{first, last};
}

PixelRect around(const std::vector<PixelRect>& rects) {
    int left = rects.front().x;
    int right = rects.front().x + rects.front().width;
    for (const PixelRect& r : rects) {
        left = std::min(left, r.x);
        right = std::max(right, r.x + r.width);
    }
    const int top = rects.front().y;
    const int bottom = rects.back().y + rects.back().height;
    return {left, top, right - left, bottom - top};
}

}  // namespace

std::vector<PixelRect> changedRects(const render::Frame& before, const render::Frame& after,
                                    const std::optional<render::RowRuns>& rows) {
    if (before.width != after.width || before.height != after.height) {
        return {{0, 0, after.width, after.height}};
    }
    const render::RowRuns all{{0, after.height}};
    std::vector<PixelRect> rects;
    for (const render::FrameRows& run : rows ? *rows : all) {
        std::optional<PixelRect> band;  // the run of changed rows being gathered
        for (int y = std::max(run.first, 0); y < std::min(run.last, after.height); ++y) {
            const auto span = changedColumns(before, after, y);
            if (!span) {
                if (band) rects.push_back(*band);
                band.reset();
                continue;
            }
            if (!band) {
                band = PixelRect{span->first, y, span->last - span->first + 1, 1};
                continue;
            }
            const int left = std::min(band->x, span->first);
            const int right = std::max(band->x + band->width, span->last + 1);
            band = PixelRect{left, band->y, right - left, band->height + 1};
        }
        if (band) rects.push_back(*band);
    }
    if (rects.size() > kMostChangedRects) return {around(rects)};
    return rects;
}

}  // namespace quill::window
