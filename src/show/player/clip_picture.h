// Clipping a picture for the move and animate events: only the slot's width and rows words
// change, so a picture cut at the right edge is drawn from its data re-divided into shorter
// rows, and one cut at the horizon loses its lower rows.
#pragma once

namespace quill {

// A picture's width in bits (two a pixel on the four-colour screen) and its rows, as the
// clipping computes them in single precision.
struct PictureSize {
    float width = 0;
    float rows = 0;
};

// The size of a picture of size `before` drawn with its top-left corner at (x, y), unrounded:
// cut at the screen's right edge (at least one pixel of one row stays) and then at the
// horizon row (at least one row of one pixel stays).
PictureSize ClipPicture(PictureSize before, float x, float y, float horizonRow);

}  // namespace quill
