// The program in a web page, on the browser's main thread: every wait of the program gives the
// thread back to the browser (YieldingWait), and each time the program wakes the host takes
// the page's queued events (keys, dropped files), moves the page's test on, and draws the
// display with the shared renderer when the picture has changed. Nothing calls into the
// program while it sleeps. The speaker's tones go to the page's Web Audio.
#pragma once

#include <filesystem>

#include "console/console_host.h"

namespace quill::web {

struct PageSetup {
    Pacing pacing{};
    PrinterSink* printer = nullptr;
    std::filesystem::path drive;   // drive C:
    std::filesystem::path upload;  // where the page puts dropped and picked files
};

// Runs the program to its end; the last picture stays on the page.
ProgramEnd::Kind runInPage(const PageSetup& setup);

}  // namespace quill::web
