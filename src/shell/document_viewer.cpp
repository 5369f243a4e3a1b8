// The documentation file on the screen (page 0), a screenful at a time.
#include "shell/documentation.h"
#include "shell/shell_state.h"

namespace quill {

namespace {

constexpr int kLinesBeforeFirstPause = 22;  // the later screens hold one more line

// Waits at the bottom of a full screen; false when the user stops with Esc.
bool pauseGoesOn(Console& con) {
    Screen& screen = con.screen();
    screen.printAt(25, 18, "HIT ANY KEY TO CONTINUE (<Esc> to stop)");
    const std::string key = con.keyboard().readKeys(1);
    screen.clearScreen();
    return key != std::string(1, ascii::kEsc);
}

}  // namespace

// The line read just after a pause is not counted, so the first screen holds 22 lines and each
// later one 23. At the end of the file the viewer returns at once to the instructions page,
// whose marker stays where it was.
void runDocumentViewer(Shell& shell) {
    const FileActivity::Scope activity(shell.fileActivity, &runDocumentViewer);
    Console& con = shell.console;
    Screen& screen = con.screen();
    Files& files = con.files();
    screen.selectScreen({.writtenPage = 0, .shownPage = 0});
    screen.clearScreen();
    files.openFile(FileMode::Input, documentation::kFileNumber, documentation::kFileName);
    int screenLines = 0;
    while (!files.atEndOfFile(documentation::kFileNumber)) {
        if (++screenLines > kLinesBeforeFirstPause) {
            screenLines = 0;
            if (!pauseGoesOn(con)) break;
        }
        std::string line = files.readFileLine(documentation::kFileNumber, documentation::kLineEnds);
        if (documentation::isPageMark(line)) line = "   ";
        screen.printText(line, LineEnd::Break);
    }
    files.closeFiles();
    screen.clearScreen();
    screen.selectScreen({.writtenPage = 3, .shownPage = 3});
    throw Jump{ReentryPoint::MenuKeyLoop};
}

}  // namespace quill
