// What a terminal shows: a grid of character cells, each a character in two colours (the
// adapter's colour numbers, or the terminal's own), steady or blinking, and the cursor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quill::terminal {

// A colour number that stands for the terminal's own foreground or background.
inline constexpr std::uint8_t kTerminalColour = 0xFF;

// A character that is never written: the cell is covered by an image (sixel) drawn there.
inline constexpr char32_t kImageCell = 0;

struct Cell {
    char32_t character = U' ';
    std::uint8_t foreground = kTerminalColour;  // adapter colour 0..15 or kTerminalColour
    std::uint8_t background = kTerminalColour;
    bool blink = false;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// Where the terminal's cursor stands (column and row from 0) and its shape, when visible.
struct TerminalCursor {
    bool visible = false;
    int column = 0;
    int row = 0;
    bool block = false;  // a block, else an underline
    friend bool operator==(const TerminalCursor&, const TerminalCursor&) = default;
};

class CellGrid {
  public:
    CellGrid() = default;
    // A grid of blank cells in the terminal's colours, as a cleared terminal shows.
    CellGrid(int columns, int rows)
        : columns_(columns),
          rows_(rows),
          cells_(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {}

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    Cell& at(int column, int row) { return cells_[index(column, row)]; }
    const Cell& at(int column, int row) const { return cells_[index(column, row)]; }

    friend bool operator==(const CellGrid&, const CellGrid&) = default;

  private:
    std::size_t index(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column);
    }

    int columns_ = 0;
    int rows_ = 0;
    std::vector<Cell> cells_;
};

// A whole picture of the terminal: its cells and its cursor.
struct TerminalPicture {
    CellGrid cells;
    TerminalCursor cursor;
    friend bool operator==(const TerminalPicture&, const TerminalPicture&) = default;
};

}  // namespace quill::terminal
