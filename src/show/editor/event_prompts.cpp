// Asking the Edit command's prompts.
#include "show/editor/event_prompts.h"

namespace quill {

namespace {

constexpr std::string_view kDoubleQuote = "\"";

}  // namespace

LineRequest EventPrompts::begin(const PromptSpec& spec) {
    Screen& screen = console_.screen();
    screen.placeCursor(spec.row, spec.column);
    LineRequest request;
    if (spec.writtenFirst) {
        screen.printText(spec.text);
    } else {
        request.prompt = spec.text;
    }
    request.questionMark = spec.questionMark;
    request.stay = spec.stay;
    if (spec.eventText) request.refused = kDoubleQuote;
    return request;
}

std::string EventPrompts::text(PromptId id) {
    const PromptSpec& spec = promptSpec(id);
    const LineRequest request = begin(spec);
    Keyboard& keyboard = console_.keyboard();
    return spec.reads == Reads::WholeLine ? keyboard.inputLine(request)
                                          : keyboard.inputText(request);
}

float EventPrompts::number(PromptId id) {
    return console_.keyboard().inputNumber(begin(promptSpec(id)));
}

std::pair<float, float> EventPrompts::twoNumbers(PromptId id) {
    return console_.keyboard().inputTwoNumbers(begin(promptSpec(id)));
}

}  // namespace quill
