// The display model: mode, colour flag, text pages, graphics memory, cursor, colours and the
// function-key label line. It changes state only; frontends draw it from a snapshot.
// Operations that get an argument out of range throw ConsoleFailure{IllegalFunctionCall}
// before they change anything.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/model/cga.h"
#include "console/model/display_snapshot.h"

namespace quill {

struct ScreenSelection {
    std::optional<cga::ScreenMode> mode{};
    std::optional<bool> colourEnabled{};
    std::optional<int> writtenPage{};  // 0..3 in text mode, 0 in the graphics modes
    std::optional<int> shownPage{};
};

struct CursorPlacement {
    std::optional<int> row{};     // 1..25, 1..24 while the label line is shown
    std::optional<int> column{};  // 1..grid width
    std::optional<bool> visible{};
    std::optional<int> firstLine{};  // 0..31
    std::optional<int> lastLine{};   // 0..31
};

inline constexpr int kFunctionKeys = 10;
inline constexpr int kScrollRows = 24;  // rows 1..24 scroll; row 25 never does
inline constexpr int kLabelRow = 25;

class TextDisplay {
  public:
    TextDisplay();

    // A different mode or colour flag clears every page, homes the cursor and resets the text
    // colours to 7 on 0; the same one changes only the pages.
    void select(const ScreenSelection& selection);
    void setWidth(int columns);  // 80 only
    void clear();                // blank the screen in the background colour, redraw labels, home
    void setTextColours(std::optional<int> foreground, std::optional<int> background);
    void setGraphicsColours(std::optional<int> background, std::optional<int> palette);
    void placeCursor(const CursorPlacement& placement);

    // Text output at the cursor: `printItem` first starts a new row when the item does not fit
    // in the rest of this one (unless the cursor is in column 1), then writes it. Writing the
    // last column of a row leaves the cursor there: the next character starts the next row,
    // and a line break then moves one row only. Rows 1..24 scroll when a row is added below
    // row 24 (or 25); row 25 never scrolls.
    void printItem(std::string_view item);
    void writeText(std::string_view text);
    void lineBreak();

    void showKeyLabels(bool shown);
    void setKeyLabel(int key, std::string_view label);  // key 1..10
    const std::string& keyLabel(int key) const { return labels_[key - 1]; }

    // Direct cell access for line typing: writes one character at (row, column) of the written
    // page (or graphics screen) without moving the cursor.
    void putCell(int row, int column, std::uint8_t character);
    // Scrolls rows 1..24 up by one.
    void scrollUp();

    cga::ScreenMode mode() const { return mode_; }
    int columns() const { return cga::gridColumns(mode_); }
    int writtenPage() const { return writtenPage_; }
    int shownPage() const { return shownPage_; }
    const CursorState& cursor() const { return cursor_; }
    void moveCursor(int row, int column);  // unchecked; for line typing and scrolling
    const TextPage& page(int n) const { return pages_[n]; }
    VideoMemoryBytes& videoMemory() { return video_; }
    const VideoMemoryBytes& videoMemory() const { return video_; }

    DisplaySnapshot snapshot() const;
    // Brings the parts of `s` that make the picture up to what snapshot() gives, copying only
    // what differs, and says what of the picture changed: in text mode the shown page and the
    // cursor, in the graphics modes the memory (the other one is brought up to date when the
    // mode changes).
    SnapshotChanges refreshSnapshot(DisplaySnapshot& s) const;

  private:
    void resetForMode();
    void home();
    void putCellOnPage(int page, int row, int column, std::uint8_t character, std::uint8_t attr);
    void drawGlyph(int row, int column, std::uint8_t character);
    void blankRow(int row);
    void drawLabelLine();
    void advanceCursor();

    cga::ScreenMode mode_ = cga::ScreenMode::Text80;
    bool colourEnabled_ = true;
    int writtenPage_ = 0;
    int shownPage_ = 0;
    std::array<TextPage, cga::kTextPages> pages_{};
    VideoMemoryBytes video_{};
    CursorState cursor_{};
    bool pendingWrap_ = false;  // the last column was written; the next character wraps
    int foreground_ = 7;
    int background_ = 0;
    int graphicsBackground_ = 0;  // value as set, 0..255
    int graphicsPalette_ = 1;     // value as set, 0..255
    bool labelsShown_ = false;
    std::array<std::string, kFunctionKeys> labels_{};
};

}  // namespace quill
