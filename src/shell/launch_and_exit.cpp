// Leaving the menu: starting a sibling program of the suite in place of this one, and the
// confirmed exit to DOS.
#include "shell/menu_texts.h"
#include "shell/shell_state.h"

namespace quill {

namespace {

struct SiblingProgram {
    std::string_view name;  // looked for as NAME.EXE on the current drive
    Place place;            // tells the error handler which launch failed
};

constexpr SiblingProgram siblingProgram(Sibling program) {
    if (program == Sibling::Quil) return {"QUIL", places::LaunchQuil};
    return {"MAGNIFEX", places::LaunchMagnifex};
}

}  // namespace

// On success the program ends here. A missing program file shows "Load diskette with ..." and
// the launch is tried again after a key (Esc: back to the key loop), with the menu intact.
void launchSibling(Shell& shell, Sibling program) {
    Console& con = shell.console;
    const SiblingProgram sibling = siblingProgram(program);
    con.files().closeFiles();
    const auto place = con.control().at(sibling.place);
    con.programs().runProgram(sibling.name);
}

// Only a lower-case "y" leaves, to the 80-column text mode with colour off (a mode change, so
// the screen is cleared). Any other key writes the help line at column 1 and goes back.
void confirmExit(Shell& shell) {
    Console& con = shell.console;
    Screen& screen = con.screen();
    clearStatusRow(screen);
    screen.printAt(25, 1, "CONFIRM EXIT TO DOS (y/n)");
    if (con.keyboard().readKeys(1) == "y") {
        screen.selectScreen({.mode = cga::ScreenMode::Text80,
                             .colourEnabled = false,
                             .writtenPage = 0,
                             .shownPage = 0});
        con.control().endProgram();
    }
    screen.printAt(25, 1, menu::kHelpLine);
}

}  // namespace quill
