// Clipping a picture for the move and animate events: only the slot's width and rows words
// change, so a picture cut at the right edge is drawn from its data re-divided into shorter
// rows, and one cut at the horizon loses its lower rows.
#pragma once

#include "console/console.h"

namespace quill {

// A picture's width in bits (two a pixel on the four-colour screen) and its rows, as the
// clipping computes them in single precision.
struct PictureSize {
    Single width;
    Single rows;
};

// The size of a picture of size `before` drawn with its top-left corner at (x, y), unrounded:
// cut at the screen's right edge (at least one pixel of one row stays) and then at the
// horizon row (at least one row of one pixel stays). A computation that overflows ends the
// clipping with its overflowed result in the size, for storing it to report.
PictureSize ClipPicture(PictureSize before, Single x, Single y, Single horizonRow);

}  // namespace quill
