#include "frontend/common/shown_frame.h"

#include "frontend/render/renderer.h"

namespace quill::frontend {

ShownFrame::Update ShownFrame::look(const HostSide& host, render::RenderOptions phase, bool fresh) {
    if (!shown_) {
        shown_.emplace(ShownPicture{host.snapshot(), {}});
        shown_->options = shownPhases(shown_->snapshot, phase);
        frame_ = render::renderDisplay(shown_->snapshot, shown_->options);
        return {.drawn = true, .pictureChanged = true, .rows = std::nullopt};
    }
    if (SnapshotChanges changes =
            fresh ? host.refreshSnapshot(shown_->snapshot) : SnapshotChanges{};
        changes.any) {
        // The lines the snapshot changed in, and those a new blink phase changes.
        const render::RenderOptions options = shownPhases(shown_->snapshot, phase);
        for (const render::FrameRows& run : changedScanLines(*shown_, options)) {
            for (int line = run.first; line < run.last; ++line)
                changes.lines[static_cast<std::size_t>(line)] = true;
        }
        std::optional<render::RowRuns> rows = changedLines(changes);
        shown_->options = options;
        if (rows) {
            render::renderDisplayRows(shown_->snapshot, options, *rows, frame_);
        } else {
            frame_ = render::renderDisplay(shown_->snapshot, options);
        }
        return {.drawn = true, .pictureChanged = true, .rows = std::move(rows)};
    }
    const render::RenderOptions options = shownPhases(shown_->snapshot, phase);
    if (options.blinkVisible == shown_->options.blinkVisible &&
        options.cursorVisible == shown_->options.cursorVisible) {
        return {};
    }
    render::RowRuns rows = changedScanLines(*shown_, options);
    shown_->options = options;
    render::renderDisplayRows(shown_->snapshot, options, rows, frame_);
    return {.drawn = true, .pictureChanged = false, .rows = std::move(rows)};
}

}  // namespace quill::frontend
