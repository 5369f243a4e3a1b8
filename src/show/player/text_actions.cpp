// The actions that write on the screen's text grid and wait for the user: text, question and
// answer, wait for a key. The two that wait set the show clock back to the reading taken when
// the event became due, so the time spent answering does not count.
#include <string>

#include "show/player/player_run.h"

namespace quill {

namespace {

constexpr int kColumns = cga::gridColumns(cga::ScreenMode::Colour320);
constexpr int kVerdictRow = 25;
constexpr int kVerdictColumn = 10;
constexpr std::string_view kCorrect = "CORRECT";
constexpr std::string_view kIncorrect = "INCORRECT";

// Places the cursor and writes the text from there: a text longer than the rest of the row
// runs on into the next one (the console would start a whole item that does not fit on a new
// row).
void printFrom(Screen& screen, Single row, Single col, std::string_view text) {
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
    const PlacedText text = placedText(event);
    printFrom(run.console.screen(), text.row, text.column, text.text);
}

// The question is printed as one item: when it does not fit in the rest of its row it starts
// on the next one (unless it is placed in column 1). The verdict is written over whatever
// stands at row 25, column 10, without clearing it.
void AskQuestion(PlayerRun& run, const EventText& event) {
    const PlacedText asked = question(event);
    Screen& screen = run.console.screen();
    screen.placeCursor(screenNumber(asked.row), screenNumber(asked.column));
    screen.printText(asked.text);
    const std::string typed = run.console.keyboard().readLine({.questionMark = false});
    runWaited(run);
    screen.printAt(kVerdictRow, kVerdictColumn, typed == asked.answer ? kCorrect : kIncorrect);
    run.clock.setBack(run.state.dueReading);
}

void WaitForKey(PlayerRun& run, const EventText& event) {
    const PlacedText prompt = waitPrompt(event);
    Screen& screen = run.console.screen();
    screen.printAt(screenNumber(prompt.row), screenNumber(prompt.column), prompt.text);
    run.console.keyboard().readKeys(1);
    runWaited(run);
    screen.printAt(kVerdictRow, 1, std::string(kColumns - 1, ' '));
    run.clock.setBack(run.state.dueReading);
}

}  // namespace quill
