// The event list on rows 7 to 23 and its paging.
#include <algorithm>
#include <string>
#include <string_view>

#include "show/editor/list_row.h"
#include "show/editor/show_editor.h"

namespace quill {

namespace {

constexpr int kScrollStep = 8;  // ScrollToCurrentEvent

// The text of event k; there is no slot above 200, so such an event is shown empty.
std::string_view eventText(const ShowEventTable& table, int k) {
    if (k < 1 || k > MAX_SHOW_EVENTS) return {};
    return table.slots[static_cast<std::size_t>(k)];
}

}  // namespace

void ShowEditor::drawListRow(int listRow) {
    const int k = listOffset_ + listRow;
    Screen& screen = console_.screen();
    screen.placeCursor(kListFirstRow - 1 + listRow, 1);
    screen.printText(listRowText(k, eventText(table_, k), RowPadding::ToListWidth));
}

void ShowEditor::drawEventList(int count) {
    listRows_ = std::min(count - listOffset_, kListLength);
    for (int r = 1; r <= listRows_; ++r) drawListRow(r);
    const std::string blanks(80, ' ');
    for (int row = kListFirstRow + std::max(listRows_, 0); row <= kListLastRow; ++row) {
        console_.screen().printAt(row, 1, blanks);
    }
}

void ShowEditor::blankEventList() {
    const std::string blanks(80, ' ');
    for (int row = kListFirstRow; row <= kListLastRow; ++row)
        console_.screen().printAt(row, 1, blanks);
}

void ShowEditor::scrollToCurrentEvent() {
    const int before = listOffset_;
    while (table_.eventNumber - listOffset_ > kListLength) listOffset_ += kScrollStep;
    if (listOffset_ != before) drawEventList(table_.eventNumber - 1);
}

void ShowEditor::pageBackToCurrentEvent() {
    const int before = listOffset_;
    while (listOffset_ > 0 && table_.eventNumber - listOffset_ < 1) {
        listOffset_ = std::max(listOffset_ - kListPageStep, 0);
    }
    if (listOffset_ != before) drawEventList(table_.eventNumber - 1);
}

void ShowEditor::pageList(std::uint8_t scanCode) {
    switch (scanCode) {
        case scan::kHome:
            listOffset_ = 0;
            break;
        case scan::kPgUp:
            listOffset_ = std::max(listOffset_ - kListPageStep, 0);
            break;
        case scan::kPgDn:
            listOffset_ += kListPageStep;
            break;
        case scan::kEnd:
            scrollToCurrentEvent();
            return;
        default:
            break;
    }
    drawEventList(table_.eventNumber - 1);
}

}  // namespace quill
