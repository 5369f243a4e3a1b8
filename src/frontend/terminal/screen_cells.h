// The emulated display as a terminal's cells. A text screen is its 80 x 25 cells, each its
// character (the code page's glyph in Unicode) in its colours, centred in the terminal. A
// graphics screen is a picture of half blocks (two pixels a cell, the upper in the foreground
// colour, the lower in the background) scaled to the terminal at 4:3 and centred, with every
// character of text recognised in it written as that character, at its place, so it stays
// readable at any size.
#pragma once

#include "console/console_host.h"
#include "frontend/terminal/cell_grid.h"

namespace quill::terminal {

struct TerminalSize {
    int columns = 0;
    int rows = 0;
    friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// The smallest terminal the program is shown in: the text screen's 80 x 25.
inline constexpr TerminalSize kSmallestTerminal{cga::kTextColumns, cga::kTextRows};

constexpr bool fitsProgram(TerminalSize size) {
    return size.columns >= kSmallestTerminal.columns && size.rows >= kSmallestTerminal.rows;
}

// The cells a graphics screen's picture takes, from `left` and `top` (from 0).
struct PictureArea {
    int left = 0;
    int top = 0;
    int columns = 0;
    int rows = 0;
    friend bool operator==(const PictureArea&, const PictureArea&) = default;
};

// The picture of a graphics screen with `gridColumns` columns of text in a terminal that fits
// the program: as large as fits at 4:3 (a cell taken as twice as high as wide, so a half block
// is square), centred; never fewer columns than the text grid nor fewer than 25 rows, so that
// every character of the screen has a cell of its own.
PictureArea pictureArea(TerminalSize size, int gridColumns);

struct CellOptions {
    bool blink = true;  // blinking characters blink (else they are shown steady)
};

// The terminal's picture of the display. A terminal smaller than 80 x 25 shows a short message
// saying so instead.
TerminalPicture screenCells(const DisplaySnapshot& s, TerminalSize size, CellOptions options = {});

// The same with a graphics screen's picture left to an image that covers `image`: those cells
// are kImageCell (the text is in the image), the others blank.
TerminalPicture screenCellsAroundImage(const DisplaySnapshot& s, TerminalSize size,
                                       const PictureArea& image);

}  // namespace quill::terminal
