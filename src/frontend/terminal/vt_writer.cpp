#include "frontend/terminal/vt_writer.h"

#include "frontend/render/cp437.h"

namespace quill::terminal {

namespace {

// Unchanged cells between two changed ones on a row that are written again rather than moved
// over: moving costs six bytes or more ("\x1b[R;CH").
constexpr int kLongestRewrite = 4;

// A blank cell shows only its background, so its foreground and blink need not be set.
bool showsOnlyBackground(const Cell& cell) {
    return cell.character == U' ' || cell.character == U'\u00A0';
}

}  // namespace

void VtWriter::clearScreen() {
    out_ += "\x1b[0m\x1b[2J";
    pen_ = Cell{};
}

void VtWriter::forget() {
    pen_.reset();
    column_ = row_ = -1;
    cursor_.reset();
}

void VtWriter::moveTo(int column, int row) {
    if (column == column_ && row == row_) return;
    out_ += "\x1b[";
    if (row > 0) out_ += std::to_string(row + 1);
    if (column > 0) out_ += ';' + std::to_string(column + 1);
    out_ += 'H';
    column_ = column;
    row_ = row;
}

// SGR: "0" first when an attribute must go back to the terminal's own (blink off, a colour
// back to the terminal's), then whatever differs from what is set.
void VtWriter::setColours(const Cell& cell) {
    const bool onlyBackground = showsOnlyBackground(cell);
    Cell wanted = cell;
    if (onlyBackground && pen_) {
        wanted.foreground = pen_->foreground;
        wanted.blink = pen_->blink;
    }
    if (pen_ && pen_->foreground == wanted.foreground && pen_->background == wanted.background &&
        pen_->blink == wanted.blink) {
        return;
    }
    std::string parameters;
    const auto add = [&parameters](std::string_view p) {
        if (!parameters.empty()) parameters += ';';
        parameters += p;
    };
    Cell set = pen_.value_or(Cell{});
    const bool reset =
        !pen_ || (set.blink && !wanted.blink) ||
        (set.foreground != kTerminalColour && wanted.foreground == kTerminalColour) ||
        (set.background != kTerminalColour && wanted.background == kTerminalColour);
    if (reset) {
        add("0");
        set = Cell{};
    }
    if (wanted.blink && !set.blink) add("5");
    for (const bool foreground : {true, false}) {
        const std::uint8_t colour = foreground ? wanted.foreground : wanted.background;
        if (colour == (foreground ? set.foreground : set.background) || colour == kTerminalColour)
            continue;
        std::string p;
        appendColourParameters(p, colour, foreground, depth_);
        add(p);
    }
    out_ += "\x1b[" + parameters + 'm';
    pen_ = Cell{U' ', wanted.foreground, wanted.background, wanted.blink};
}

void VtWriter::put(const Cell& cell, int columns) {
    setColours(cell);
    render::appendUtf8(out_, cell.character);
    if (column_ < 0) return;
    ++column_;
    if (column_ >= columns) column_ = row_ = -1;
}

void VtWriter::placeCursor(const TerminalCursor& cursor) {
    if (cursor.visible) {
        moveTo(cursor.column, cursor.row);
        if (!cursor_ || cursor_->block != cursor.block || !cursor_->visible) {
            out_ += cursor.block ? "\x1b[1 q" : "\x1b[3 q";  // blinking, as the adapter's
        }
        if (!cursor_ || !cursor_->visible) out_ += "\x1b[?25h";
    } else if (!cursor_ || cursor_->visible) {
        out_ += "\x1b[?25l";
    }
    cursor_ = cursor;
}

std::string VtWriter::take() {
    std::string bytes;
    bytes.swap(out_);
    return bytes;
}

void writeChanges(const TerminalPicture& shown, const TerminalPicture& next, VtWriter& out) {
    const CellGrid& before = shown.cells;
    const CellGrid& after = next.cells;
    for (int row = 0; row < after.rows(); ++row) {
        int written = -1;  // the column after the last cell written on this row
        for (int column = 0; column < after.columns(); ++column) {
            const Cell& cell = after.at(column, row);
            if (cell == before.at(column, row) || cell.character == kImageCell) continue;
            const int gap = column - written;
            bool rewrite = written >= 0 && gap <= kLongestRewrite;
            for (int c = written; rewrite && c < column; ++c) {
                rewrite = after.at(c, row).character != kImageCell;
            }
            if (rewrite) {
                for (int c = written; c < column; ++c) out.put(after.at(c, row), after.columns());
            } else {
                out.moveTo(column, row);
            }
            out.put(cell, after.columns());
            written = column + 1;
        }
    }
    out.placeCursor(next.cursor);
}

void writeWhole(const TerminalPicture& next, VtWriter& out) {
    out.clearScreen();
    const TerminalPicture blank{CellGrid(next.cells.columns(), next.cells.rows()), next.cursor};
    writeChanges(blank, next, out);
}

}  // namespace quill::terminal
