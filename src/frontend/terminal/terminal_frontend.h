// The terminal's main loop, on the main thread while the program runs on its own: keys read
// from the terminal go to the console through the key table every frontend shares, and the
// console's snapshot is looked at once a display frame (60 a second) while keys or changes
// come, every 50 ms after a quiet second; only what changed is written. Between looks the loop
// sleeps in poll() on the terminal, its signals and a wake-up (a bell to ring), so an idle
// program costs next to nothing and writes nothing.
#pragma once

#include "console/console.h"
#include "frontend/terminal/bell_audio.h"
#include "frontend/terminal/terminal_session.h"
#include "frontend/terminal/terminal_settings.h"
#include "frontend/terminal/terminal_signals.h"

namespace quill::terminal {

struct TerminalParts {
    TerminalSession& session;
    TerminalSignals& signals;
    Wakeup& wakeup;               // notified by `bell`
    BellAudio* bell = nullptr;    // when beeps ring the terminal's bell
    TerminalSettings settings{};  // colours, blink, sixel
};

// Runs until the program ends, or a signal (SIGINT, SIGTERM, SIGHUP) or the terminal's hang-up
// switches the machine off. After a fatal error the last screen stays until a key. Ctrl+Z
// suspends the run (the terminal is given back meanwhile). Returns how the program ended.
ProgramEnd::Kind runTerminalFrontend(Console& console, const TerminalParts& parts);

}  // namespace quill::terminal
