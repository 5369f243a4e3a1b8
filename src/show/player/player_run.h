// What one run works with, and the actions the run loop hands its events to. Internal to the
// player.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "show/files/image_file.h"
#include "show/player/event_fields.h"
#include "show/player/event_reading.h"
#include "show/player/show_clock.h"
#include "show/player/show_player.h"
#include "show/show_event_table.h"

namespace quill {

struct PlayerRun {
    Console& console;
    ShowEventTable& table;
    PlayerState& state;
    PictureSlots& slots;
    ShowClock clock;
    std::string loopShow;  // the show to start again with after "THE END"; empty: none
    // The shows linked to since the run last waited (for the clock or a key), in upper case.
    std::vector<std::string> linkedWithoutWait;
};

// A wait of the run for the clock or a key: chains of links start afresh after it.
inline void runWaited(PlayerRun& run) {
    run.linkedWithoutWait.clear();
}

// One action per command letter: returns when done; reads and changes the run's state.
using ShowAction = void (*)(PlayerRun& run, const EventText& event);

// "L": the show's name becomes the details and that show file replaces the events.
void linkShow(PlayerRun& run, const EventText& event);

void OverlayImage(PlayerRun& run, const EventText& event);   // "O"
void SetBackground(PlayerRun& run, const EventText& event);  // "B"
void SetPalette(PlayerRun& run, const EventText& event);     // "C"
void SetHorizon(PlayerRun& run, const EventText& event);     // "V"
void FreshScreen(PlayerRun& run, const EventText& event);    // "F"
void MoveObject(PlayerRun& run, const EventText& event);     // "M"
void AnimateObject(PlayerRun& run, const EventText& event);  // "A"
void ShowText(PlayerRun& run, const EventText& event);       // "T"
void AskQuestion(PlayerRun& run, const EventText& event);    // "Q"
void WaitForKey(PlayerRun& run, const EventText& event);     // "W"
void PlayMusic(PlayerRun& run, const EventText& event);      // "P"

}  // namespace quill
