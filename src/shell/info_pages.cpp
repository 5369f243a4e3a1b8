// The program-information page (page 2) and the instructions page (page 3).
#include "shell/menu_texts.h"
#include "shell/shell_state.h"

namespace quill {

void drawInformationPage(Console& console) {
    Screen& screen = console.screen();
    screen.printAt(1, 30, "WELCOME TO QUILLOMATIC", LineEnd::Break);
    screen.printText("", LineEnd::Break);
    for (const auto text : menu::kInformationTexts) screen.printText(text, LineEnd::Break);
    screen.printAt(25, 22, "HIT ANY KEY TO RETURN TO MAIN MENU");
}

void drawInstructionsPage(Console& console) {
    Screen& screen = console.screen();
    screen.printAt(1, 33, "INSTRUCTIONS", LineEnd::Break);
    screen.printText("", LineEnd::Break);
    screen.printText(menu::kInstructionsIntro, LineEnd::Break);
    screen.printText("", LineEnd::Break);
    screen.printText(menu::kInstructionsHelp);
    screen.printText(menu::kInstructionsSelect, LineEnd::Break);
    screen.printText("", LineEnd::Break);
    screen.printText(menu::kInstructionsNote, LineEnd::Break);
    for (const auto& item : menu::kInstructionItems) {
        screen.placeCursor(item.row, menu::kItemColumn);
        screen.printText(item.text, LineEnd::Break);
    }
}

// The instructions menu's items: 1 the document viewer, 2 the document printer, 3 back to the
// main menu. The viewer and printer come back to the key loop on page 3.
void dispatchInstructionsItem(Shell& shell, int item) {
    if (item == 1) runDocumentViewer(shell);
    if (item == 2) runDocumentPrinter(shell);
    if (item == 3) throw Jump{ReentryPoint::EnterMainMenu};
}

}  // namespace quill
