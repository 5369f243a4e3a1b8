// The actions that write on the screen's text grid and wait for the user: text, question and
// answer, wait for a key. The two that wait set the show clock back to the reading taken when
// the event became due, so the time spent answering does not count.
#include <string>

#include "show/player/player_run.h"

namespace quill {

namespace {

constexpr int kColumns = 40;  // the text grid of the 320 x 200 screen
constexpr int kVerdictRow = 25;
constexpr int kVerdictColumn = 10;
constexpr std::string_view kCorrect = "CORRECT";
constexpr std::string_view kIncorrect = "INCORRECT";

// Row, column text and the index of the "\" after the column: details "row,column\...".
struct TextPlace {
    float row = 0;
    std::string_view columnText;
    std::size_t bar = 0;
};

TextPlace textPlace(const EventText& event) {
    const std::size_t comma = event.find(',', event.bar + 3);
    const std::size_t bar = event.find('\\', comma);
    return {numericValue(event.between(event.bar + 3, comma)),
            event.between(EventText::behind(comma), bar), bar};
}

// "C" centres a text of that length; anything else is a column number.
float column(std::string_view columnText, std::size_t length) {
    if (columnText == "C") return static_cast<float>(kColumns - static_cast<int>(length)) * 0.5f;
    return numericValue(columnText);
}

// Places the cursor and writes the text from there: a text longer than the rest of the row
// runs on into the next one (the console would start a whole item that does not fit on a new
// row).
void printFrom(Screen& screen, float row, float col, std::string_view text) {
    const int at = screenNumber(col);
    screen.placeCursor(screenNumber(row), at);
    const std::size_t room = static_cast<std::size_t>(std::max(kColumns - at + 1, 0));
    if (text.size() <= room) {
        screen.printText(text);
    } else {
        screen.printText({text.substr(0, room), text.substr(room)});
    }
}

}  // namespace

void ShowText(PlayerRun& run, const EventText& event) {
    const TextPlace place = textPlace(event);
    const std::string_view text = event.after(place.bar);
    printFrom(run.console.screen(), place.row, column(place.columnText, text.size()), text);
}

// The verdict is written over whatever stands at row 25, column 10, without clearing it.
void AskQuestion(PlayerRun& run, const EventText& event) {
    const TextPlace place = textPlace(event);
    const std::size_t end = event.find('\\', EventText::behind(place.bar));
    const std::string_view question = event.between(EventText::behind(place.bar), end);
    const std::string_view expected = event.after(end);
    Screen& screen = run.console.screen();
    printFrom(screen, place.row, column(place.columnText, question.size()), question);
    const std::string typed = run.console.keyboard().readLine({.questionMark = false});
    screen.printAt(kVerdictRow, kVerdictColumn, typed == expected ? kCorrect : kIncorrect);
    run.clock.setBack(run.state.dueReading);
}

void WaitForKey(PlayerRun& run, const EventText& event) {
    const std::string_view prompt = event.details();
    Screen& screen = run.console.screen();
    screen.printAt(kVerdictRow, screenNumber(column("C", prompt.size())), prompt);
    run.console.keyboard().readKeys(1);
    screen.printAt(kVerdictRow, 1, std::string(kColumns - 1, ' '));
    run.clock.setBack(run.state.dueReading);
}

}  // namespace quill
