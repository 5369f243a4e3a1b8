#include "console/model/line_field.h"

#include <algorithm>

namespace quill {

LineField::LineField(TextDisplay& display)
    : display_(display), startRow_(display.cursor().row), startColumn_(display.cursor().column) {}

LineField::Cell LineField::cellOf(std::size_t index) const {
    const int width = display_.columns();
    const long linear = static_cast<long>(startColumn_ - 1) + static_cast<long>(index);
    return {startRow_ + static_cast<int>(linear / width), static_cast<int>(linear % width) + 1};
}

int LineField::screenColumn(std::size_t index) const {
    return cellOf(index).column - 1;
}

// A field that starts in the scrolling area scrolls it rather than run past row 24.
void LineField::makeRoomFor(std::size_t index) {
    while (startRow_ > 1 && startRow_ <= kScrollRows && cellOf(index).row > kScrollRows) {
        display_.scrollUp();
        --startRow_;
    }
}

void LineField::show(const std::string& text, std::size_t cursor) {
    makeRoomFor(std::max(text.size(), cursor));
    const std::size_t extent = std::max(shown_, text.size());
    for (std::size_t i = 0; i < extent; ++i) {
        const Cell c = cellOf(i);
        const std::uint8_t ch = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
        display_.putCell(c.row, c.column, ch);
    }
    shown_ = text.size();
    const Cell at = cellOf(cursor);
    display_.moveCursor(std::min(at.row, cga::kTextRows), at.column);
}

void LineField::finish(std::size_t length, bool stay) {
    if (stay) {
        const Cell at = cellOf(length);
        display_.moveCursor(std::min(at.row, cga::kTextRows), at.column);
        return;
    }
    const Cell last = cellOf(length == 0 ? 0 : length - 1);
    display_.moveCursor(std::min(last.row, cga::kTextRows), last.column);
    display_.lineBreak();
}

}  // namespace quill
