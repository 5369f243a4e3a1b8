/*
 * Turns a display snapshot into the cells and cursor of a terminal of a given size. A text mode is
 * copied cell for cell into the middle; a graphics mode is drawn in coloured half blocks, with the
 * characters recognised in it written over them. That order matters: drawHalfBlocks() fills the
 * whole picture area, so writeText() must come after it. A size that fitsProgram() refuses gets a
 * short message instead.
 */
#include "frontend/terminal/screen_cells.h"

#include <algorithm>
#include <array>
#include <string>

#include "frontend/common/screen_text.h"
#include "frontend/common/shown_picture.h"
#include "frontend/render/cp437.h"
#include "frontend/render/cursor_shape.h"
#include "frontend/render/graphics_colours.h"

namespace quill::terminal {

namespace {

constexpr char32_t kUpperHalfBlock = U'\u2580';

// The adapter colour of each pixel value of the snapshot's graphics mode.
std::array<std::uint8_t, 4> pixelColours(const DisplaySnapshot& s) {
    if (s.mode == cga::ScreenMode::Colour320) {
        return render::adapterColours320(s.background, s.palette, s.brightPalette);
    }
    return {render::kAdapterColours640[0], render::kAdapterColours640[1], 0, 0};
}

int pixelValue(const DisplaySnapshot& s, int x, int y) {
    const int bits = cga::bitsPerPixel(s.mode);
    const cga::PixelInLine at = cga::pixelInLine(bits, x);
    // The shift brings the wanted pixel to the low bits of its byte and the mask drops its
    // neighbours.
    return (s.videoMemory[cga::scanLineOffset(y) + at.byte] >> at.shift) & cga::pixelMask(bits);
}

// Characters of text that are written over the picture: letters, digits, punctuation and the
// code page's accented letters and symbols. Blocks, lines, shades and dots are left to the
// picture, where a plain area or a line of a drawing would read as one.
constexpr bool isTextCharacter(std::uint8_t code) {
    // The blank (0x20) is left out, so writeText() bridges single blanks itself; code 0 is outside
    // the ranges too, which lets it mean no text in TextGlyph.
    return (code >= 0x21 && code <= 0x7E) || (code >= 0x80 && code <= 0xAF) ||
           (code >= 0xE0 && code <= 0xF8);
}

// The low four bits of the attribute are the foreground and the next three the background: 0x1E
// gives 14 on 1. With options.blink off, a blinking character is shown steady.
Cell textCell(const TextCell& c, CellOptions options) {
    return {render::cp437ToUnicode(c.character), static_cast<std::uint8_t>(c.attribute & 15),
            static_cast<std::uint8_t>((c.attribute >> 4) & 7),
            options.blink && (c.attribute & cga::kBlinkBit) != 0};
}

TerminalCursor textCursor(const DisplaySnapshot& s, int left, int top) {
    if (!frontend::cursorDrawn(s)) return {};
    int lines = 0;
    for (int line = 0; line < cga::kGlyphPixels; ++line) {
        if (render::cursorCoversLine(s.cursor.firstLine, s.cursor.lastLine, line)) ++lines;
    }
    // The snapshot counts columns and rows from 1, the terminal from 0. A cursor over exactly half
    // of the glyph's lines is still an underline.
    return {.visible = true,
            .column = left + s.cursor.column - 1,
            .row = top + s.cursor.row - 1,
            .block = lines > cga::kGlyphPixels / 2};
}

TerminalPicture textScreen(const DisplaySnapshot& s, TerminalSize size, CellOptions options) {
    TerminalPicture picture{CellGrid(size.columns, size.rows), {}};
    // A page of 80 x 25 on a 100 x 30 terminal starts at column 10, row 2. A smaller terminal
    // would make these negative, so screenCells() checks the size first.
    const int left = (size.columns - cga::kTextColumns) / 2;
    const int top = (size.rows - cga::kTextRows) / 2;
    for (int row = 0; row < cga::kTextRows; ++row) {
        for (int column = 0; column < cga::kTextColumns; ++column) {
            picture.cells.at(left + column, top + row) = textCell(
                s.shownPage[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)],
                options);
        }
    }
    picture.cursor = textCursor(s, left, top);
    return picture;
}

// The characters of text recognised in each cell of the screen's text grid (code 0 where
// there is none).
struct TextGlyph {
    std::uint8_t code = 0;
    int colour = 0;
};

struct ScreenText {
    int columns = 0;
    std::array<std::array<TextGlyph, cga::kTextColumns>, cga::kTextRows> cells{};

    const TextGlyph& at(int column, int row) const {
        return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    bool holdsText(int column, int row) const { return at(column, row).code != 0; }
};

ScreenText recognisedText(const DisplaySnapshot& s) {
    ScreenText text;
    text.columns = cga::gridColumns(s.mode);
    for (int row = 0; row < cga::kTextRows; ++row) {
        for (int column = 0; column < text.columns; ++column) {
            const auto found = frontend::recognisedCharacter(s, row, column);
            // A character that fails the test keeps code 0, so its pixels are drawn as part of the
            // picture.
            if (found && isTextCharacter(found->code)) {
                text.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = {
                    found->code, found->colour};
            }
        }
    }
    return text;
}

// Each cell the display pixels under the centres of its two halves; a pixel of a character of
// text reads as colour 0, since the character is written instead.
void drawHalfBlocks(const DisplaySnapshot& s, const ScreenText& text, const PictureArea& area,
                    CellGrid& cells) {
    const auto colours = pixelColours(s);
    const int width = cga::pixelWidth(s.mode);
    const auto colourAt = [&](int x, int y) {
        if (text.holdsText(x / cga::kGlyphPixels, y / cga::kGlyphPixels)) return colours[0];
        return colours[static_cast<std::size_t>(pixelValue(s, x, y))];
    };
    for (int row = 0; row < area.rows; ++row) {
        const int upper = (4 * row + 1) * cga::kScanLines / (4 * area.rows);
        const int lower = (4 * row + 3) * cga::kScanLines / (4 * area.rows);
        for (int column = 0; column < area.columns; ++column) {
            const int x = (2 * column + 1) * width / (2 * area.columns);
            const std::uint8_t top = colourAt(x, upper);
            const std::uint8_t bottom = colourAt(x, lower);
            // A cell has two colours, so the half block paints the upper pixel in the foreground
            // and leaves the lower to the background.
            cells.at(area.left + column, area.top + row) =
                top == bottom ? Cell{U' ', top, top, false} : Cell{kUpperHalfBlock, top, bottom};
        }
    }
}

// Each run of text on a row of the screen's text grid (words with single blanks between them)
// is written from the cell where its first character stands, one cell a character, so that
// its words stay together however far apart the picture's scale puts their cells.
void writeText(const DisplaySnapshot& s, const ScreenText& text, const PictureArea& area,
               CellGrid& cells) {
    const auto colours = pixelColours(s);
    for (int row = 0; row < cga::kTextRows; ++row) {
        const int cellRow = area.top + row * area.rows / cga::kTextRows;
        int next = -1;  // the cell of the current run's next character
        for (int column = 0; column < text.columns; ++column) {
            // One blank continues a run if text follows it at once; a second blank ends the run,
            // and the next word takes its own scaled position.
            const bool blankInRun = !text.holdsText(column, row) && next >= 0 &&
                                    column + 1 < text.columns && text.holdsText(column + 1, row);
            if (!text.holdsText(column, row) && !blankInRun) {
                next = -1;
                continue;
            }
            // Only the start is scaled: with 40 text columns in 80 cells, a run at column 5 starts
            // at cell 10 and goes on at 11, not 12. The area is at least as wide as the grid, so a
            // run neither passes its right edge nor overwrites the next one.
            if (next < 0) next = area.left + column * area.columns / text.columns;
            const TextGlyph c = text.at(column, row);
            if (blankInRun) {
                cells.at(next++, cellRow) = {U' ', colours[0], colours[0], false};
            } else {
                cells.at(next++, cellRow) = {render::cp437ToUnicode(c.code),
                                             colours[static_cast<std::size_t>(c.colour)],
                                             colours[0], false};
            }
        }
    }
}

void writeCentred(CellGrid& cells, int row, const std::string& text) {
    std::u32string line;
    for (const char c : text) line.push_back(static_cast<unsigned char>(c));
    // Cut to the width, so that left cannot be negative.
    if (line.size() > static_cast<std::size_t>(cells.columns()))
        line.resize(static_cast<std::size_t>(cells.columns()));
    const int left = (cells.columns() - static_cast<int>(line.size())) / 2;
    for (std::size_t i = 0; i < line.size(); ++i)
        cells.at(left + static_cast<int>(i), row).character = line[i];
}

TerminalPicture tooSmall(TerminalSize size) {
    TerminalPicture picture{CellGrid(size.columns, size.rows), {}};
    if (size.columns <= 0 || size.rows <= 0) return picture;
    // For 24 rows the lines go to rows 11 and 12; a single row has room for the first line alone.
    const int row = std::max(0, size.rows / 2 - 1);
    writeCentred(picture.cells, row, "QUILLOMATIC needs a terminal of 80 x 25 or more;");
    if (row + 1 < size.rows) {
        writeCentred(picture.cells, row + 1,
                     "this one is " + std::to_string(size.columns) + " x " +
                         std::to_string(size.rows) + ".");
    }
    return picture;
}

}  // namespace

PictureArea pictureArea(TerminalSize size, int gridColumns) {
    // Fits 8 columns to 3 rows, which is 4:3 where a cell is twice as high as wide; the + 4 rounds
    // the rows to the nearest. A 120 x 40 terminal gives 106 x 40, starting at column 7.
    int columns = std::min(size.columns, size.rows * 8 / 3);
    int rows = std::min(size.rows, (columns * 3 + 4) / 8);
    // With fewer cells than text positions, characters would fall on one another in writeText():
    // at 80 x 25 the fit gives 66 columns, which a grid of 80 raises to 80.
    columns = std::max(columns, gridColumns);
    rows = std::max(rows, cga::kTextRows);
    return {(size.columns - columns) / 2, (size.rows - rows) / 2, columns, rows};
}

TerminalPicture screenCells(const DisplaySnapshot& s, TerminalSize size, CellOptions options) {
    if (!fitsProgram(size)) return tooSmall(size);
    if (!cga::isGraphics(s.mode)) return textScreen(s, size, options);
    // The cursor is left hidden in graphics modes.
    TerminalPicture picture{CellGrid(size.columns, size.rows), {}};
    const PictureArea area = pictureArea(size, cga::gridColumns(s.mode));
    const ScreenText text = recognisedText(s);
    drawHalfBlocks(s, text, area, picture.cells);
    writeText(s, text, area, picture.cells);
    return picture;
}

TerminalPicture screenCellsAroundImage(const DisplaySnapshot& s, TerminalSize size,
                                       const PictureArea& image) {
    if (!fitsProgram(size) || !cga::isGraphics(s.mode)) return screenCells(s, size);
    TerminalPicture picture{CellGrid(size.columns, size.rows), {}};
    for (int row = 0; row < image.rows; ++row) {
        // CellGrid::at() does not check its range, so the image must lie within the terminal;
        // cells around it stay blank.
        for (int column = 0; column < image.columns; ++column)
            picture.cells.at(image.left + column, image.top + row).character = kImageCell;
    }
    return picture;
}

}  // namespace quill::terminal
