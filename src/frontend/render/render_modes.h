// The per-mode halves of renderDisplay (internal to the renderer).
#pragma once

#include "console/model/display_snapshot.h"
#include "frontend/render/blink_phase.h"
#include "frontend/render/frame.h"

namespace quill::render {

// 640 x 200 from the shown text page, blink and cursor as the options say.
Frame renderTextScreen(const DisplaySnapshot& snapshot, const RenderOptions& options);

// Scan lines `rows` of a text screen's frame (640 x 200): every text row that holds one of them
// rendered again, the cursor with it.
void renderTextRows(const DisplaySnapshot& snapshot, const RenderOptions& options,
                    const RowRuns& rows, Frame& frame);

// 320 x 200 from display memory, 2 bits per pixel.
Frame renderColour320(const DisplaySnapshot& snapshot);

// 640 x 200 from display memory, 1 bit per pixel.
Frame renderMono640(const DisplaySnapshot& snapshot);

// Scan lines `rows` of a graphics mode's frame (of that mode's size) from display memory.
void renderGraphicsRows(const DisplaySnapshot& snapshot, const RowRuns& rows, Frame& frame);

}  // namespace quill::render
