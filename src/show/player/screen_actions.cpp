// The actions on the screen's colours and the horizon, the fresh screen, and music.
#include <string>

#include "show/player/player_run.h"

namespace quill {

// The last two characters of the text.
void SetBackground(PlayerRun& run, const EventText& event) {
    run.state.backgroundColour = numericValue(event.last(2));
    run.console.screen().setGraphicsColours(screenNumber(run.state.backgroundColour));
}

// The last character of the text; the background is the remembered one, of this run or of an
// earlier one.
void SetPalette(PlayerRun& run, const EventText& event) {
    const int palette = screenNumber(numericValue(event.last(1)));
    run.console.screen().setGraphicsColours(screenNumber(run.state.backgroundColour), palette);
}

// The last three characters of the text.
void SetHorizon(PlayerRun& run, const EventText& event) {
    run.state.horizonRow = numericValue(event.last(3));
}

void FreshScreen(PlayerRun& run, const EventText&) {
    run.console.screen().clearScreen();
}

// "MB" in front puts the music player into the background before the first note, so the run
// goes on while the tune sounds.
void PlayMusic(PlayerRun& run, const EventText& event) {
    run.console.speaker().playTune(musicString(event));
}

}  // namespace quill
