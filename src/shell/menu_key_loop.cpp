// EnterMainMenu and MenuKeyLoop: the marker moves over the items with the cursor keys, with
// wrap-around, and Return dispatches the marked item.
#include "shell/configuration.h"
#include "shell/menu_texts.h"
#include "shell/shell_state.h"

namespace quill {

namespace {

void showPage(Screen& screen, int page) {
    screen.selectScreen({.writtenPage = page, .shownPage = page});
}

void moveMarker(MenuCursor& cursor, std::uint8_t scanCode) {
    if (scanCode == scan::kDown) {
        cursor.row += 2;
        if (cursor.row > cursor.lastRow) cursor.row = cursor.firstRow;
    } else if (scanCode == scan::kUp) {
        cursor.row -= 2;
        if (cursor.row < cursor.firstRow) cursor.row = cursor.lastRow;
    }
}

void showInformationPage(Shell& shell) {
    Screen& screen = shell.console.screen();
    showPage(screen, 2);
    shell.console.keyboard().readKeys(1);
    showPage(screen, 1);
}

void openInstructionsMenu(Shell& shell) {
    showPage(shell.console.screen(), 3);
    shell.cursor = MenuCursor{.row = 14, .firstRow = 14, .lastRow = 18, .menu = 2};
}

// The slide show, with its own error handler in force.
[[noreturn]] void enterShowEditor(Shell& shell) {
    shell.editor.enterShowEditor(slideShowErrorHandler(shell));
}

// The main menu's items, numbered 1..7 from the top.
void dispatchMainItem(Shell& shell, int item) {
    switch (item) {
        case 1:
            launchSibling(shell, Sibling::Quil);
            break;
        case 2:
            launchSibling(shell, Sibling::Magnifex);
            break;
        case 3:
            enterShowEditor(shell);
        case 4:
            showInformationPage(shell);
            break;
        case 5:
            openInstructionsMenu(shell);
            break;
        case 6:
            configureProgram(shell);
        case 7:
            confirmExit(shell);
            break;
        default:
            break;
    }
}

void dispatch(Shell& shell) {
    const int item = (shell.cursor.row - shell.cursor.firstRow) / 2 + 1;
    if (shell.cursor.menu == 1) {
        dispatchMainItem(shell, item);
    } else {
        dispatchInstructionsItem(shell, item);
    }
}

}  // namespace

void enterMainMenu(Shell& shell) {
    showPage(shell.console.screen(), 1);
    shell.cursor = MenuCursor{};
    menuKeyLoop(shell);
}

void menuKeyLoop(Shell& shell) {
    Screen& screen = shell.console.screen();
    Keyboard& keyboard = shell.console.keyboard();
    for (;;) {
        screen.printAt(shell.cursor.row, menu::kMarkerColumn, "X");
        const std::string key = keyboard.pollKey();
        if (key.empty()) continue;
        screen.printAt(shell.cursor.row, menu::kMarkerColumn, "_");
        if (isExtended(key)) {
            moveMarker(shell.cursor, scanCodeOf(key));
        } else if (key[0] == ascii::kEnter) {
            dispatch(shell);
        }
    }
}

}  // namespace quill
