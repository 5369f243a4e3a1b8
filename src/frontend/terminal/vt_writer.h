// The bytes that bring a terminal from one picture to the next, in the escape sequences every
// terminal of the VT100/xterm family understands (ECMA-48 cursor positioning and SGR colours,
// DEC's cursor visibility and shape). The writer remembers where the terminal's cursor is and
// which colours are set, so it sends only what changes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frontend/terminal/cell_grid.h"
#include "frontend/terminal/terminal_colours.h"

namespace quill::terminal {

class VtWriter {
  public:
    explicit VtWriter(ColourDepth depth) : depth_(depth) {}

    // Clears the screen in the terminal's colours; the terminal then shows a blank grid.
    void clearScreen();
    // Forgets what the terminal's cursor and colours are (after another program wrote to it).
    void forget();
    // Moves the terminal's cursor to a cell, column and row from 0.
    void moveTo(int column, int row);
    // Writes a cell at the cursor, which moves one cell right (and is forgotten after the last
    // column, where terminals differ).
    void put(const Cell& cell, int columns);
    // Shows the cursor where and as `cursor` says, or hides it.
    void placeCursor(const TerminalCursor& cursor);
    // Bytes written as they are (an image, a bell, a query).
    void append(std::string_view bytes) { out_ += bytes; }

    // The bytes so far; the writer starts empty again.
    std::string take();

  private:
    void setColours(const Cell& cell);

    ColourDepth depth_;
    std::string out_;
    // What the terminal has set, when known.
    std::optional<Cell> pen_;
    int column_ = -1;  // -1: not known
    int row_ = -1;
    std::optional<TerminalCursor> cursor_;
};

// Writes the cells of `next` that differ from `shown` (a grid of the same size the terminal
// shows now), then places the cursor. A run of a few unchanged cells between changed ones is
// written again when that is shorter than moving the cursor over it.
void writeChanges(const TerminalPicture& shown, const TerminalPicture& next, VtWriter& out);

// Clears the screen and writes every cell of `next` that is not blank in the terminal's
// colours, then places the cursor.
void writeWhole(const TerminalPicture& next, VtWriter& out);

}  // namespace quill::terminal
