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

std::string_view messageFor(ErrorCode code) {
    for (const auto& m : kShowErrorMessages)
        if (m.code == code) return m.text;
    return {};
}

}  // namespace

// A picture that a move or animate event cannot draw costs a beep and that one drawing. The
// disk and file errors show their message on row 25 and, after a key, resume at the editor
// screen's redraw; every other error is fatal.
ErrorAnswer showErrorHandler(Console& con, ErrorCode code, Place place) {
    con.speaker().beep();
    if (code == ErrorCode::IllegalFunctionCall && place == Place::PlayerPictureDraw)
        return ErrorAnswer::Next;
    Screen& screen = con.screen();
    screen.showKeyLabels(false);
    screen.placeCursor(25, 1);
    const std::string_view message = messageFor(code);
    if (message.empty()) con.control().fatalErrorReport(code);
    screen.printText(message);
    con.control().closeFiles();
    screen.printText(kHitAnyKey);
    con.keyboard().readKeys(1);
    screen.showKeyLabels(true);
    throw Jump{ReentryPoint::DrawEditorScreen};
}

}  // namespace quill
