#include <algorithm>

#include "frontend/render/render_modes.h"
#include "frontend/render/renderer.h"

namespace quill::render {

Frame renderDisplay(const DisplaySnapshot& snapshot, const RenderOptions& options) {
    switch (snapshot.mode) {
        case cga::ScreenMode::Text80:
            return renderTextScreen(snapshot, options);
        case cga::ScreenMode::Colour320:
            return renderColour320(snapshot);
        case cga::ScreenMode::Mono640:
            return renderMono640(snapshot);
    }
    return renderTextScreen(snapshot, options);
}

void renderDisplayRows(const DisplaySnapshot& snapshot, const RenderOptions& options,
                       const RowRuns& rows, Frame& frame) {
    if (frame.width != cga::pixelWidth(snapshot.mode) || frame.height != cga::kScanLines) {
        frame = renderDisplay(snapshot, options);
        return;
    }
    RowRuns inFrame;
    for (const FrameRows& run : rows) {
        const FrameRows kept{std::max(run.first, 0), std::min(run.last, frame.height)};
        if (kept.first < kept.last) inFrame.push_back(kept);
    }
    if (cga::isGraphics(snapshot.mode)) {
        renderGraphicsRows(snapshot, inFrame, frame);
    } else {
        renderTextRows(snapshot, options, inFrame, frame);
    }
}

}  // namespace quill::render
