// The details of each event letter: its prompts, checks and the text appended to the slot.
// Texts are stored as typed; only "L" and "O" file names are upper-cased.
#include <array>
#include <optional>
#include <string>

#include "show/editor/event_entry.h"

namespace quill {

namespace {

constexpr std::size_t kTextLength = 230;  // "T" texts and "Q" questions
constexpr std::size_t kMusicLength = 15;  // "P" music strings
constexpr std::size_t kWaitLength = 39;   // "W" prompts

bool outside(Single value, long low, long high) {
    return value < Single(low) || value > Single(high);
}

bool roundedOutside(std::string_view answer, long low, long high) {
    const long value = roundHalfAway(numericValue(answer));
    return value < low || value > high;
}

std::string numberPair(std::pair<Single, Single> xy) {
    return numberText(xy.first) + "," + numberText(xy.second);
}

}  // namespace

bool EventEntry::appendDetails(char letter) {
    struct Form {
        EventLetter letter;
        void (EventEntry::*details)();
    };
    // Every letter's details as the editor asks for them; "R" and "F" have none.
    static constexpr std::array<Form, kEventLetterCount> kForms{{
        {EventLetter::Link, &EventEntry::appendLink},
        {EventLetter::Overlay, &EventEntry::appendOverlay},
        {EventLetter::Background, &EventEntry::appendBackground},
        {EventLetter::Horizon, &EventEntry::appendHorizon},
        {EventLetter::Palette, &EventEntry::appendPalette},
        {EventLetter::Music, &EventEntry::appendMusic},
        {EventLetter::Move, &EventEntry::appendMove},
        {EventLetter::Animate, &EventEntry::appendAnimate},
        {EventLetter::Text, &EventEntry::appendText},
        {EventLetter::Question, &EventEntry::appendQuestion},
        {EventLetter::Wait, &EventEntry::appendWait},
        {EventLetter::Reset, &EventEntry::endWithLetter},
        {EventLetter::FreshScreen, &EventEntry::endWithLetter},
    }};
    static_assert(oneRowPerLetter(kForms),
                  "each event letter needs a row (in EventLetter's order) saying what the editor "
                  "asks for its details");
    const std::optional<EventLetter> known = eventLetter(letter);
    if (!known) return false;
    (this->*kForms[letterIndex(*known)].details)();
    return true;
}

void EventEntry::appendLink() {
    std::string name = prompts_.text(PromptId::Link);
    if (name.find('.') == std::string::npos) name += ".SHW";
    appendUpperCase(name);
}

// A name without a three-letter extension gets ".SCN"; a converted name that does not end in
// "SCN" is a picture and needs its picture slot.
void EventEntry::appendOverlay() {
    std::string name = prompts_.text(PromptId::LoadFile);
    if (name.size() < 4 || name[name.size() - 4] != '.') name += ".SCN";
    if (appendUpperCase(name).ends_with("SCN")) return;
    append("\\A#" + pictureSlot(PromptId::PictureSlot));
}

// Stored two characters wide: one blank in front of an answer of any other length.
void EventEntry::appendBackground() {
    std::string answer = prompts_.text(PromptId::Background);
    while (roundedOutside(answer, 0, 32)) {
        refuse();
        answer = prompts_.text(PromptId::Background);
    }
    append(answer.size() == 2 ? answer : " " + answer);
}

void EventEntry::appendHorizon() {
    Single value = prompts_.number(PromptId::Horizon);
    while (outside(value, 10, 199)) {
        refuse();
        value = prompts_.number(PromptId::Horizon);
    }
    append(numberText(value));
}

void EventEntry::appendPalette() {
    std::string answer = prompts_.text(PromptId::Palette);
    while (roundedOutside(answer, 0, 2)) {
        refuse();
        answer = prompts_.text(PromptId::Palette);
    }
    append(answer);
}

void EventEntry::appendMusic() {
    append(prompts_.text(PromptId::Music).substr(0, kMusicLength));
}

void EventEntry::appendMove() {
    append("A#" + pictureSlot(PromptId::MoveSlot));
    append("\\" + numberPair(prompts_.twoNumbers(PromptId::MovePlace)));
}

void EventEntry::appendAnimate() {
    append("A#" + pictureSlot(PromptId::AnimateSlot));
    const auto start = prompts_.twoNumbers(PromptId::AnimateStart);
    blankRow(5);
    const auto end = prompts_.twoNumbers(PromptId::AnimateEnd);
    blankRow(5);
    const std::string steps = prompts_.text(PromptId::AnimateSteps);
    append("\\" + numberPair(start) + "\\" + numberPair(end) + "\\" + steps);
}

// The asterisks mark where a text typed from column 13 reaches 39 and 79 characters.
void EventEntry::appendText() {
    Screen& screen = console_.screen();
    screen.printAt(4, 52, "*", LineEnd::Break);
    screen.printAt(5, 12, "*", LineEnd::Break);
    const std::string text = prompts_.text(PromptId::Text).substr(0, kTextLength);
    const auto [row, column] = position();
    append(row + "," + column + "\\" + text);
}

void EventEntry::appendQuestion() {
    const std::string question = prompts_.text(PromptId::Question).substr(0, kTextLength);
    const auto [row, column] = position();
    append(row + "," + column + "\\" + question);
    blankRow(5);
    blankRow(4);
    append("\\");
    append(prompts_.text(PromptId::Answer, roomLeft()));
}

void EventEntry::appendWait() {
    append(prompts_.text(PromptId::Wait).substr(0, kWaitLength));
}

// "R" and "F" have no details: the event ends with its letter.
void EventEntry::endWithLetter() {
    slot().pop_back();
}

std::string EventEntry::pictureSlot(PromptId id) {
    std::string answer = prompts_.text(id);
    while (outside(numericValue(answer), 1, 3)) {
        refuse();
        blankRow(5);
        answer = prompts_.text(id);
    }
    return answer;
}

std::pair<std::string, std::string> EventEntry::position() {
    for (;;) {
        const std::string line = prompts_.text(PromptId::Position);
        const std::size_t comma = line.find(',');
        if (comma == std::string::npos) {
            refuse();
            continue;
        }
        const std::string row = line.substr(0, comma);
        std::string column = line.substr(comma + 1);
        if (outside(numericValue(row), 1, 25)) {
            refuse();
            continue;
        }
        if (column == "C" || column == "c") return {row, "C"};
        if (outside(numericValue(column), 1, 40)) {
            refuse();
            continue;
        }
        return {row, column};
    }
}

}  // namespace quill
