// The shared renderer of the emulated display: one function turns a snapshot of the model into
// pixels, so the window, the PNG dumps and the tests all see the same picture.
#pragma once

#include "console/model/character_rom.h"
#include "console/model/display_snapshot.h"
#include "frontend/render/blink_phase.h"
#include "frontend/render/cp437.h"
#include "frontend/render/cursor_shape.h"
#include "frontend/render/frame.h"
#include "frontend/render/graphics_colours.h"
#include "frontend/render/png_io.h"

namespace quill::render {

// Renders the display as the adapter shows it: 640 x 200 pixels in the text mode and the
// two-colour mode, 320 x 200 in the four-colour mode.
//
// Text mode: the 80 x 25 cells of `shownPage`, each its glyph in foreground attr & 15 on
// background (attr >> 4) & 7. A cell with the blink bit shows only its background while
// `blinkVisible` is false. The cursor is drawn when it is visible, on the shown page and
// `cursorVisible` is true: the cell's foreground colour on the scan lines of cursorCoversLine.
// Four-colour mode: 2 bits per pixel through colours320(). 640 x 200: bit 0 black, bit 1
// white. No cursor is drawn in the graphics modes. The colour flag makes no difference: it
// switches the colour burst of a composite signal, which an RGBI monitor does not use.
Frame renderDisplay(const DisplaySnapshot& snapshot, const RenderOptions& options = {});

// Brings `frame`, a rendering of an earlier state, up to `snapshot` when only its scan lines
// `rows` can differ: only those rows are rendered again (in the text mode the text rows that
// hold them). A frame of another size than the mode's is rendered whole.
void renderDisplayRows(const DisplaySnapshot& snapshot, const RenderOptions& options,
                       const RowRuns& rows, Frame& frame);

}  // namespace quill::render
