// The program in a web page, on the browser's main thread: every wait of the program gives the
// thread back to the browser (YieldingWait), and each time the program wakes the host takes
// the page's queued events (keys, dropped files, a show to share, a new speed), moves the
// page's test on, waits until the browser has stored every change of drive C:, and then draws
// the display with the shared renderer when the picture has changed, so no picture shows work
// that a reload would lose. Nothing calls into the program while it sleeps. The speaker's
// tones go to the page's Web Audio.
#pragma once

#include <filesystem>

#include "console/console_host.h"
#include "shell/menu_shell.h"

namespace quill::web {

struct PageSetup {
    double speed = 1;  // the machine's speed at the start (0: unpaced)
    PrinterSink* printer = nullptr;
    std::filesystem::path drive;      // the program's drive C:
    std::filesystem::path userDrive;  // the user's drive C:, where dropped and picked files go
    std::filesystem::path upload;     // where the page puts dropped and picked files
    StartOptions start;               // play-only mode for a shared show
};

// Runs the program to its end; the last picture stays on the page.
ProgramEnd::Kind runInPage(const PageSetup& setup);

}  // namespace quill::web
