// The slide-show player: F2 Run plays the editor's current show on the 320 x 200 four-colour
// screen. It walks the events from the first to the last, waits on the show clock until each
// one is due and carries out its action; a link event goes on with another show file.
//
// Every end of a run (after "THE END" and a key, Esc while waiting, "ERROR IN RUN FILE" and a
// key, an error the slide show's handler reports) goes to the editor's full redraw, which
// holds the show that was current then. Function keys stay live during a run: a command that
// starts in the middle of it leaves the run for good.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "program_flow.h"
#include "show/files/image_file.h"
#include "show/player/event_reading.h"
#include "show/show_event_table.h"

namespace quill {

// Where and why a run stopped at an event it could not play: the show whose events it played,
// the event's number in it, and the message the viewer was shown ("ERROR IN RUN FILE", or an
// error's text on row 25).
struct RunStop {
    std::string show;
    int event = 0;
    std::string message;
    friend bool operator==(const RunStop&, const RunStop&) = default;
};

// The player's state; one record for the whole life of the program.
struct PlayerState {
    std::int16_t eventIndex = 0;          // the event being played; 0 before the first
    Single horizonRow{199};               // lowest row moved pictures are drawn on
    std::string dueReading = "00:00:00";  // the clock reading taken last while waiting
    Single backgroundColour;              // the last background event's value, of any run
    bool running = false;                 // a run is in progress
    // The run's 320 x 200 screen stands in place of the editor's text screen: from the start of
    // a run until the editor's screen is drawn again, so also while an ended run's last message
    // waits for its key.
    bool runScreenShown = false;
    // The show the next run starts again with after "THE END" (play-only mode's loop); empty:
    // none. The run that takes it clears it, so later runs from the editor end as usual.
    std::string loopShow;
    std::string show;  // the show whose events the run plays (the name its run or link gave)
    // Told when a run stops at an event it cannot play (play-only mode's watcher; empty: none).
    std::function<void(const RunStop&)> stopped;
};

// Tells the state's watcher, while a run is going on, that it stops with `message` at the
// event it plays.
void ReportRunStop(const PlayerState& state, std::string_view message);

// How long "THE END" stays before a looping run starts again (Esc returns to the editor).
inline constexpr Single kLoopPauseSeconds{5};

// The Run command: plays the table's show with the player's state and the program's picture
// slots. With no show name it only redraws the editor screen. Never returns: it ends by
// throwing Jump{ReentryPoint::DrawEditorScreen}, or a command started during it jumps on.
[[noreturn]] void RunShow(Console& console, ShowEventTable& table, PlayerState& state,
                          PictureSlots& slots);

}  // namespace quill
