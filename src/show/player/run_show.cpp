// The run loop: the start, each event's wait on the show clock, the letters' dispatch, links,
// and the ends of a run.
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "show/files/show_file.h"
#include "show/player/player_run.h"

namespace quill {

namespace {

constexpr std::string_view kTheEnd = "THE END";
constexpr std::string_view kRunFileError = "ERROR IN RUN FILE";
constexpr int kTheEndRow = 11;
constexpr int kTheEndColumn = 17;

struct LetterAction {
    char letter;
    ShowAction action;
};

// The letters whose actions the run hands events to; "L" and "R" steer the run itself.
constexpr std::array<LetterAction, 11> kActions{{
    {'O', OverlayImage},
    {'B', SetBackground},
    {'C', SetPalette},
    {'V', SetHorizon},
    {'F', FreshScreen},
    {'M', MoveObject},
    {'A', AnimateObject},
    {'T', ShowText},
    {'Q', AskQuestion},
    {'W', WaitForKey},
    {'P', PlayMusic},
}};

ShowAction actionFor(char letter) {
    for (const LetterAction& a : kActions)
        if (a.letter == letter) return a.action;
    return nullptr;
}

[[noreturn]] void backToEditor() {
    throw Jump{ReentryPoint::DrawEditorScreen};
}

// "THE END" after the last event, or a run-file error at the cursor: the text, a key, back.
[[noreturn]] void endWithMessage(PlayerRun& run, std::string_view text) {
    run.console.screen().printText(text, LineEnd::Break);
    run.console.keyboard().readKeys(1);
    backToEditor();
}

// Keeps the running flag for as long as the run goes on, however it ends.
struct RunningScope {
    explicit RunningScope(PlayerState& s) : state(s) { state.running = true; }
    ~RunningScope() { state.running = false; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
    PlayerState& state;
};

// Waits until the show clock has reached `start`, polling the keyboard at least once: Esc ends
// the run, other keys are dropped. Between readings it waits for a key or the next reading.
void waitUntilDue(PlayerRun& run, float start) {
    for (;;) {
        run.state.dueReading = run.clock.reading();
        const int value = ShowClock::value(run.state.dueReading);
        const std::string key = run.console.keyboard().takeTypedKey();
        if (!key.empty() && key[0] == ascii::kEsc) backToEditor();
        if (static_cast<float>(value) >= start) return;
        run.clock.waitForNextReading();
        runWaited(run);
    }
}

// A looping run's end: "THE END" for a pause (Esc returns to the editor), then the first show
// again on a cleared screen.
void startAgain(PlayerRun& run) {
    run.console.screen().printText(kTheEnd, LineEnd::Break);
    run.clock.reset();
    waitUntilDue(run, kLoopPauseSeconds);
    run.table.CurrentShowName = run.loopShow;
    ReadShowFile(run.console, run.table, run.table.CurrentShowName);
    run.console.screen().clearScreen();
}

// The events of slot 1 on, up to the count text's value (there are no slots above 200).
// Returns when a link has read the next show.
void playEvents(PlayerRun& run) {
    Screen& screen = run.console.screen();
    for (;;) {
        ++run.state.eventIndex;
        const float count = numericValue(run.table.slots[0]);
        if (run.state.eventIndex > count || run.state.eventIndex > MAX_SHOW_EVENTS) {
            screen.placeCursor(kTheEndRow, kTheEndColumn);
            if (run.loopShow.empty()) endWithMessage(run, kTheEnd);
            startAgain(run);
            return;
        }
        const std::string text = run.table.slots[static_cast<std::size_t>(run.state.eventIndex)];
        const std::optional<EventText> split = splitEvent(text);
        if (!split) endWithMessage(run, kRunFileError);
        const EventText event = *split;
        waitUntilDue(run, startTime(event));
        const char letter = event.letter();
        if (letter == 'L') {
            linkShow(run, event);
            return;
        }
        if (letter == 'R') {
            run.clock.reset();
            continue;
        }
        const ShowAction action = actionFor(letter);
        if (!action) endWithMessage(run, kRunFileError);
        action(run, event);
    }
}

}  // namespace

bool isShowLetter(char letter) {
    return letter == 'L' || letter == 'R' || actionFor(letter) != nullptr;
}

void RunShow(Console& console, ShowEventTable& table, PlayerState& state, PictureSlots& slots) {
    if (table.CurrentShowName.empty()) backToEditor();
    PlayerRun run{
        console, table, state, slots, ShowClock(console.clock()), std::exchange(state.loopShow, {}),
        {}};
    RunningScope running(run.state);
    Screen& screen = console.screen();
    screen.clearScreen();
    screen.selectScreen({.mode = cga::ScreenMode::Colour320});
    screen.showKeyLabels(false);
    for (;;) {  // the start, and again after every link: the screen stays as it is
        run.clock.reset();
        run.state.eventIndex = 0;
        run.state.horizonRow = 199;
        playEvents(run);
    }
}

}  // namespace quill
