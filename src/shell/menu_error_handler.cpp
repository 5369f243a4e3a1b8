// MenuErrorHandler: the menu shell's answer to a failed console operation.
#include "shell/menu_texts.h"
#include "shell/shell_state.h"

namespace quill {

namespace {

constexpr std::string_view kHitAnyKey = "   Hit any key to continue     ";
const std::string kBlankRow(79, ' ');

// Restores row 25 after a message: blanked, then the help line from column 1.
void restoreHelpLine(Screen& screen) {
    screen.printAt(25, 1, kBlankRow);
    screen.printAt(25, 1, menu::kHelpLine);
}

[[noreturn]] void graphicsBoardMissing(Console& con) {
    Screen& screen = con.screen();
    screen.placeCursor(5, 1);
    screen.printText("GRAPHICS BOARD IS NOT AVAILABLE OR NOT BEING INITIALIZED ", LineEnd::Break);
    screen.printText("INITIALIZE GRAPHICS BOARD AND RESTART PROGRAM", LineEnd::Break);
    con.keyboard().readKeys(1);
    con.control().endProgram();
}

std::string_view messageFor(ErrorCode code, Place place) {
    if (code == ErrorCode::FileNotFound) {
        if (place == Place::LaunchQuil) return "Load diskette with QUIL.";
        if (place == Place::LaunchMagnifex) return "Load diskette with MAGNIFEX.";
        return "FILE NOT FOUND";
    }
    if (code == ErrorCode::DiskNotReady) return "Disk not Ready";
    return {};
}

}  // namespace

// "FILE NOT FOUND" resumes the key loop after a key; the launch and disk messages retry the
// failed step unless the key is Esc. Every other error is fatal. Neither mode nor page changes.
ErrorAnswer menuErrorHandler(Shell& shell, ErrorCode code, Place place) {
    Console& con = shell.console;
    if (code == ErrorCode::IllegalFunctionCall && place == Place::TitleFirstImage)
        graphicsBoardMissing(con);
    con.speaker().beep();
    const std::string_view message = messageFor(code, place);
    if (message.empty()) con.control().fatalErrorReport(code);
    Screen& screen = con.screen();
    screen.placeCursor(25, 1);
    screen.printText(message);
    con.control().closeFiles();
    screen.printText(kHitAnyKey);
    const std::string key = con.keyboard().readKeys(1);
    restoreHelpLine(screen);
    const bool retry = message != "FILE NOT FOUND" && key != std::string(1, ascii::kEsc);
    if (!retry) throw Jump{ReentryPoint::MenuKeyLoop};
    return ErrorAnswer::Retry;
}

void putMenuErrorHandlerInForce(Shell& shell) {
    shell.console.control().setErrorHandler(
        [&shell](ErrorCode code, Place place) { return menuErrorHandler(shell, code, place); });
}

}  // namespace quill
