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
    EventLetter letter;
    ShowAction action;
};

// The action the run hands each letter's events to. "L" and "R" have none by design: they steer
// the run itself (playEvents), a link by starting the show it reads, a reset by starting the
// show clock again.
constexpr std::array<LetterAction, kEventLetterCount> kActions{{
    {EventLetter::Link, nullptr},
    {EventLetter::Overlay, OverlayImage},
    {EventLetter::Background, SetBackground},
    {EventLetter::Horizon, SetHorizon},
    {EventLetter::Palette, SetPalette},
    {EventLetter::Music, PlayMusic},
    {EventLetter::Move, MoveObject},
    {EventLetter::Animate, AnimateObject},
    {EventLetter::Text, ShowText},
    {EventLetter::Question, AskQuestion},
    {EventLetter::Wait, WaitForKey},
    {EventLetter::Reset, nullptr},
    {EventLetter::FreshScreen, FreshScreen},
}};
static_assert(
    oneRowPerLetter(kActions),
    "each event letter needs a row (in EventLetter's order) saying what the player does with it");

[[noreturn]] void backToEditor() {
    throw Jump{ReentryPoint::DrawEditorScreen};
}

// "THE END" after the last event, or a run-file error at the cursor: the text, a key, back.
[[noreturn]] void endWithMessage(PlayerRun& run, std::string_view text) {
    run.console.screen().printText(text, LineEnd::Break);
    run.console.keyboard().readKeys(1);
    backToEditor();
}

[[noreturn]] void endWithRunFileError(PlayerRun& run) {
    ReportRunStop(run.state, kRunFileError);
    endWithMessage(run, kRunFileError);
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
// the run, other keys are dropped. Between readings it waits for a key or the reading at which
// the event is due.
void waitUntilDue(PlayerRun& run, Single start) {
    for (;;) {
        run.state.dueReading = run.clock.reading();
        const int value = ShowClock::value(run.state.dueReading);
        const std::string key = run.console.keyboard().takeTypedKey();
        if (!key.empty() && key[0] == ascii::kEsc) backToEditor();
        if (Single(value) >= start) return;
        run.clock.waitUntilValue(value, start);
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
    run.state.show = run.table.CurrentShowName;
    run.console.screen().clearScreen();
}

// The events of slot 1 on, up to the count text's value (there are no slots above 200).
// Returns when a link has read the next show.
void playEvents(PlayerRun& run) {
    Screen& screen = run.console.screen();
    for (;;) {
        ++run.state.eventIndex;
        const Single count = numericValue(run.table.slots[0]);
        if (Single(run.state.eventIndex) > count || run.state.eventIndex > MAX_SHOW_EVENTS) {
            screen.placeCursor(kTheEndRow, kTheEndColumn);
            if (run.loopShow.empty()) endWithMessage(run, kTheEnd);
            startAgain(run);
            return;
        }
        const std::string text = run.table.slots[static_cast<std::size_t>(run.state.eventIndex)];
        const std::optional<EventText> split = splitEvent(text);
        if (!split) endWithRunFileError(run);
        const EventText event = *split;
        waitUntilDue(run, startTime(event));
        const std::optional<EventLetter> letter = eventLetter(event.letter());
        if (!letter) endWithRunFileError(run);
        if (*letter == EventLetter::Link) {
            linkShow(run, event);
            return;
        }
        if (*letter == EventLetter::Reset) {
            run.clock.reset();
            continue;
        }
        kActions[letterIndex(*letter)].action(run, event);
    }
}

}  // namespace

void ReportRunStop(const PlayerState& state, std::string_view message) {
    if (state.running && state.stopped)
        state.stopped({state.show, state.eventIndex, std::string(message)});
}

void RunShow(Console& console, ShowEventTable& table, PlayerState& state, PictureSlots& slots) {
    if (table.CurrentShowName.empty()) backToEditor();
    PlayerRun run{
        console, table, state, slots, ShowClock(console.clock()), std::exchange(state.loopShow, {}),
        {}};
    RunningScope running(run.state);
    run.state.show = table.CurrentShowName;
    Screen& screen = console.screen();
    state.runScreenShown = true;  // from the editor's screen cleared on
    screen.clearScreen();
    screen.selectScreen({.mode = cga::ScreenMode::Colour320});
    screen.showKeyLabels(false);
    for (;;) {  // the start, and again after every link: the screen stays as it is
        run.clock.reset();
        run.state.eventIndex = 0;
        run.state.horizonRow = Single(199);
        playEvents(run);
    }
}

}  // namespace quill
