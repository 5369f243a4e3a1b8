// Pictures in DEC's sixel graphics, for terminals that draw them (xterm -ti vt340, mlterm,
// foot, WezTerm, ...): the graphics screens at their full resolution instead of half blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/console_host.h"
#include "frontend/terminal/screen_cells.h"

namespace quill::terminal {

// Pixels as adapter colour numbers (0..15), row by row from the top left.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// The image as one sixel sequence: DCS with the pixels' aspect 1:1 and its size, the
// adapter colours it uses (as percentages of red, green and blue), then each band of six rows,
// colour by colour, with runs of four or more equal columns as repeats. Ends with ST.
std::string encodeSixel(const IndexedImage& image);

// The graphics screen of `s` scaled to `width` x `height` pixels by nearest neighbour.
IndexedImage scaledScreen(const DisplaySnapshot& s, int width, int height);

// The size of a terminal cell in pixels, as the terminal reports it.
struct CellPixels {
    int width = 0;
    int height = 0;
};

// Where a graphics screen's image goes: as large as fits at 4:3 in every row of the terminal
// but the last (an image that reaches the bottom row would scroll the screen), centred.
struct SixelPlace {
    PictureArea cells;  // the cells the image covers, from the one at its top left
    int width = 0;      // its pixels
    int height = 0;
};
SixelPlace sixelPlace(TerminalSize size, CellPixels cell);

}  // namespace quill::terminal
