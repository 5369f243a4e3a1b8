// Asking the Edit command's prompts.
#include "show/editor/event_prompts.h"

namespace quill {

namespace {

constexpr std::string_view kDoubleQuote = "\"";

}  // namespace

LineRequest EventPrompts::begin(const PromptForm& form) {
    Screen& screen = console_.screen();
    screen.placeCursor(form.row, form.column);
    LineRequest request;
    if (form.writtenFirst) {
        screen.printText(form.text);
    } else {
        request.prompt = form.text;
    }
    request.questionMark = form.questionMark;
    request.stay = form.stay;
    if (form.eventText) request.refused = kDoubleQuote;
    return request;
}

std::string EventPrompts::text(PromptId id, std::size_t longest) {
    const PromptForm& form = promptForm(id);
    LineRequest request = begin(form);
    request.longest = longest;
    Keyboard& keyboard = console_.keyboard();
    return form.reads == Reads::WholeLine ? keyboard.inputLine(request)
                                          : keyboard.inputText(request);
}

Single EventPrompts::number(PromptId id) {
    return console_.keyboard().inputNumber(begin(promptForm(id)));
}

std::pair<Single, Single> EventPrompts::twoNumbers(PromptId id) {
    return console_.keyboard().inputTwoNumbers(begin(promptForm(id)));
}

}  // namespace quill
