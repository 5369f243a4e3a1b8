// The editor screen's frame: the name row, the prompt rows, the column header, and the waiting
// state in which the function keys run their commands.
#include <string>

#include "show/editor/editor_texts.h"
#include "show/editor/show_editor.h"

namespace quill {

void ShowEditor::drawEditorScreen() {
    finishEditing();
    redrawEditorScreen();
    waitForCommandKey();
}

void ShowEditor::finishEditing() {
    if (!editing_) return;
    editing_ = false;
    CompactShowEvents(table_);
    SortShowEvents(table_);
    --table_.eventNumber;
    SetCountText(table_);
}

void ShowEditor::redrawEditorScreen() {
    Screen& screen = console_.screen();
    screen.selectScreen({.mode = cga::ScreenMode::Text80});
    screen.setWidth(80);
    player_.runScreenShown = false;
    blankPromptRows();
    screen.placeCursor(1, 1);
    screen.setTextColours(editor::kBlack, editor::kWhite);
    screen.printText(editor::kNameLabel);
    screen.setTextColours(editor::kWhite, editor::kBlack);
    if (!table_.CurrentShowName.empty()) {
        screen.printText({" ", table_.CurrentShowName}, LineEnd::Break);
        drawEventList(table_.eventNumber);
    } else {
        screen.printText(std::string(15, ' '), LineEnd::Break);
    }
    screen.placeCursor(6, 1);
    screen.setTextColours(editor::kBlack, editor::kWhite);
    screen.printText(editor::kColumnHeader, LineEnd::Break);
    screen.setTextColours(editor::kWhite, editor::kBlack);
}

// Nothing is drawn or read while waiting: each waiting step leaves typed keys in the buffer,
// and a function key's command runs at the boundary of the next one.
void ShowEditor::waitForCommandKey() {
    finishEditing();
    console_.screen().showKeyLabels(true);
    console_.keyboard().setKeyEvents(0, KeyEvents::On);
    for (;;) console_.control().waitForEvent();
}

std::string ShowEditor::ask(std::string_view question) {
    console_.screen().printAt(2, 1, question);
    return console_.keyboard().readKeys(1);
}

std::string ShowEditor::askToConfirm(std::string_view question) {
    console_.keyboard().discardTypedKeys();
    return ask(question);
}

void ShowEditor::blankPromptRows() {
    const std::string blanks(80, ' ');
    for (int row = 2; row <= 5; ++row) console_.screen().printAt(row, 1, blanks);
}

}  // namespace quill
