// Row 25 of the menu's pages: prompts and messages stand there, written without a line break.
#include <string>

#include "shell/menu_texts.h"
#include "shell/shell_state.h"

namespace quill {

void clearStatusRow(Screen& screen) {
    static const std::string blanks(79, ' ');
    screen.printAt(25, 1, blanks);
}

// The help line starts in column 1 from now on (the menu pages write it at column 5).
void restoreHelpLine(Screen& screen) {
    clearStatusRow(screen);
    screen.printAt(25, 1, menu::kHelpLine);
}

}  // namespace quill
