// The frame a frontend shows, kept up to the console's picture by the scan lines that changed:
// a look takes the console's changes (HostSide::refreshSnapshot) or only a new blink phase,
// renders again just the lines that can differ, and says which they were, so the frontend puts
// only those on its screen. Free of SDL.
#pragma once

#include <optional>

#include "console/console_host.h"
#include "frontend/common/shown_picture.h"
#include "frontend/render/frame.h"

namespace quill::frontend {

class ShownFrame {
  public:
    // What a look changed: nothing (`drawn` false), or the frame's lines in `rows` (nothing:
    // all of them); `pictureChanged` when the console's picture did (not only a blink phase).
    struct Update {
        bool drawn = false;
        bool pictureChanged = false;
        std::optional<render::RowRuns> rows;
    };

    // Brings the frame up to the console's picture shown in the blink phases of `phase`; with
    // `fresh` false it keeps the picture it has (nothing told of a change) and only shows it in
    // the new phases. The first look takes a snapshot and renders all of it.
    Update look(const HostSide& host, render::RenderOptions phase, bool fresh);

    bool empty() const { return !shown_; }
    const ShownPicture& picture() const { return *shown_; }
    const render::Frame& frame() const { return frame_; }

  private:
    std::optional<ShownPicture> shown_;
    render::Frame frame_;
};

}  // namespace quill::frontend
