// ShowErrorHandler: the slide show's answer to a failed console operation.
#include <array>

#include "shell/shell_state.h"

namespace quill {

namespace {

struct ShowErrorMessage {
    ErrorCode code;
    std::string_view text;
};

constexpr std::array<ShowErrorMessage, 6> kShowErrorMessages{{
    {ErrorCode::DiskNotReady, "Disk not ready"},
    {ErrorCode::DiskFull, "Disk Full"},
    {ErrorCode::TooManyFiles, "Too many files on disk"},
    {ErrorCode::DiskWriteProtect, "Disk Write Protect"},
    {ErrorCode::FileNotFound, "File not Found"},
    {ErrorCode::BadFileName, "Bad file name"},
}};

constexpr std::string_view kHitAnyKey = "   Hit any key to continue";

// The slide show's own text where it names the code, else the error's standard text.
std::string_view messageFor(ErrorCode code) {
    for (const auto& m : kShowErrorMessages)
        if (m.code == code) return m.text;
    return standardText(code);
}

}  // namespace

// A picture that a move or animate event cannot draw costs a beep and that one drawing. Every
// other error shows its message on row 25 (the slide show's own text for the disk and file
// errors, the standard text for the rest) and, after a key, resumes at the editor screen's
// redraw, so no bad file, disk or printer ends the program and loses the show.
ErrorAnswer showErrorHandler(Console& con, const PlayerState& player, ErrorCode code, Place place) {
    con.speaker().beep();
    if (code == ErrorCode::IllegalFunctionCall && place == places::PlayerPictureDraw)
        return ErrorAnswer::Next;
    ReportRunStop(player, messageFor(code));
    Screen& screen = con.screen();
    screen.showKeyLabels(false);
    screen.placeCursor(25, 1);
    screen.printText(messageFor(code));
    con.control().closeFiles();
    screen.printText(kHitAnyKey);
    con.keyboard().readKeys(1);
    screen.showKeyLabels(true);
    throw Jump{ReentryPoint::DrawEditorScreen};
}

ErrorHandler slideShowErrorHandler(Shell& shell) {
    return [&shell](ErrorCode code, Place place) {
        return showErrorHandler(shell.console, shell.editor.player(), code, place);
    };
}

}  // namespace quill
