// The menu shell: the program's entry, its title, the main menu with its pages and key loop,
// and the menu's error handling. Everything the program does starts here.
#pragma once

#include <functional>
#include <string>

#include "console/console.h"
#include "show/player/show_player.h"

namespace quill {

// How the program starts: with the title and the main menu, or straight into the player.
struct StartOptions {
    // Play-only mode: the DOS name of a show on the drives (".SHW" appended when it has no full
    // stop) to play at once, without the title; the run ends in the slide-show editor as usual.
    std::string playShow;
    bool loop = false;  // play-only mode starts the show again after "THE END"
};

// Told, on the program's thread, when a run of play-only mode stops at an event it cannot
// play (a recording says why its show stopped).
using RunStopWatcher = std::function<void(const RunStop&)>;

// Runs QUILLOMATIC on the console until the program ends (ProgramEnd propagates).
void runQuillomatic(Console& console, const StartOptions& options = {},
                    const RunStopWatcher& runStopped = {});

}  // namespace quill
