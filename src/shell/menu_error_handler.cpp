// MenuErrorHandler: the menu shell's answer to a failed console operation.
#include <array>
#include <optional>

#include "shell/menu_texts.h"
#include "shell/shell_state.h"

namespace quill {

namespace {

constexpr std::string_view kHitAnyKey = "   Hit any key to continue     ";

// A message of the handler's own, for a code at a place (any place when none is given), and
// whether a key other than Esc tries the failed step again.
struct MenuMessage {
    ErrorCode code;
    std::optional<Place> place;
    std::string_view text;
    bool retries;
};

constexpr std::array<MenuMessage, 4> kMenuMessages{{
    {ErrorCode::FileNotFound, places::LaunchQuil, "Load diskette with QUIL.", true},
    {ErrorCode::FileNotFound, places::LaunchMagnifex, "Load diskette with MAGNIFEX.", true},
    {ErrorCode::FileNotFound, std::nullopt, "FILE NOT FOUND", false},
    {ErrorCode::DiskNotReady, std::nullopt, "Disk not Ready", true},
}};

[[noreturn]] void graphicsBoardMissing(Console& con) {
    Screen& screen = con.screen();
    screen.placeCursor(5, 1);
    screen.printText("GRAPHICS BOARD IS NOT AVAILABLE OR NOT BEING INITIALIZED ", LineEnd::Break);
    screen.printText("INITIALIZE GRAPHICS BOARD AND RESTART PROGRAM", LineEnd::Break);
    con.keyboard().readKeys(1);
    con.control().endProgram();
}

// The handler's own message, or else the error's standard text with no retry: a failure of
// the outside world (printer, disk, a file's content, a program that cannot start) never ends
// the program. An illegal function call is a fault of the program itself and stays fatal.
std::optional<MenuMessage> messageFor(ErrorCode code, Place place) {
    for (const MenuMessage& m : kMenuMessages)
        if (m.code == code && (!m.place || *m.place == place)) return m;
    if (code == ErrorCode::IllegalFunctionCall) return std::nullopt;
    return MenuMessage{code, place, standardText(code), false};
}

}  // namespace

// The message stands alone on row 25, then "Hit any key"; after the key row 25 holds the help
// line from column 1. A message that retries goes back to the key loop on Esc and otherwise
// tries again: a running file activity from its start, anything else the failed operation.
// The other messages resume the key loop. Neither mode, page nor MenuCursor changes.
ErrorAnswer menuErrorHandler(Shell& shell, ErrorCode code, Place place) {
    Console& con = shell.console;
    if (code == ErrorCode::IllegalFunctionCall && place == places::TitleFirstImage)
        graphicsBoardMissing(con);
    con.speaker().beep();
    const std::optional<MenuMessage> message = messageFor(code, place);
    if (!message) con.control().fatalErrorReport(code);
    Screen& screen = con.screen();
    clearStatusRow(screen);
    screen.printAt(25, 1, message->text);
    con.control().closeFiles();
    screen.printText(kHitAnyKey);
    const std::string key = con.keyboard().readKeys(1);
    restoreHelpLine(screen);
    if (!message->retries || key == std::string(1, ascii::kEsc))
        throw Jump{ReentryPoint::MenuKeyLoop};
    if (shell.fileActivity.inScope()) shell.fileActivity.retry();
    return ErrorAnswer::Retry;
}

void putMenuErrorHandlerInForce(Shell& shell) {
    shell.console.control().setErrorHandler(
        [&shell](ErrorCode code, Place place) { return menuErrorHandler(shell, code, place); });
}

}  // namespace quill
