// The display operations of the console. Each is one program step (it starts at a step
// boundary) and raises IllegalFunctionCall for arguments out of range.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "console/model/text_display.h"
#include "console/text/single.h"

namespace quill {

class ConsoleCore;

enum class LineEnd : std::uint8_t { Stay, Break };

// One item of a PrintText: a text, or a number (written with its sign position and one blank
// after it).
using PrintItem = std::variant<std::string_view, Single>;

class Screen {
  public:
    explicit Screen(ConsoleCore& core) : core_(core) {}

    void selectScreen(const ScreenSelection& selection);
    void setWidth(int columns);
    void clearScreen();
    void setTextColours(std::optional<int> foreground, std::optional<int> background = {});
    void setGraphicsColours(std::optional<int> background, std::optional<int> palette = {});
    void placeCursor(const CursorPlacement& placement);
    void placeCursor(int row, int column) { placeCursor(CursorPlacement{row, column}); }
    // Writes the items at the cursor on the written page and moves the cursor on; an item that
    // does not fit in the rest of the row starts on the next one unless the cursor is in
    // column 1. Rows 1..24 scroll; row 25 never does.
    void printText(std::initializer_list<PrintItem> items, LineEnd end = LineEnd::Stay);
    // (The item is named a PrintItem: "{text}" alone would be this overload again for clang.)
    void printText(std::string_view text, LineEnd end = LineEnd::Stay) {
        printText({PrintItem{text}}, end);
    }
    void printAt(int row, int column, std::string_view text, LineEnd end = LineEnd::Stay);
    void showKeyLabels(bool shown);
    void setKeyLabel(int key, std::string_view label);

  private:
    ConsoleCore& core_;
};

}  // namespace quill
