// The line editor over one event's text.
#include "show/editor/event_line_editor.h"

#include "show/editor/editor_texts.h"

namespace quill {

namespace {

constexpr std::size_t kLineTypingLength = 255;

}  // namespace

void editEventText(Console& console, ShowEvent& event) {
    if (event.size() > kLineTypingLength) {
        console.speaker().beep();
        return;
    }
    Screen& screen = console.screen();
    screen.printAt(3, 1, event);
    screen.printAt(2, 1, editor::kModifyString);
    screen.placeCursor(3, 1);
    LineRequest request;
    request.questionMark = false;
    request.initial = event;
    request.refused = "\"";
    event = console.keyboard().readLine(request);
}

}  // namespace quill
