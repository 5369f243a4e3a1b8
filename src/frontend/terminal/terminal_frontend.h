// The terminal's main loop, on the main thread while the program runs on its own: keys read
// from the terminal go to the console through the key table every frontend shares, and the
// console's snapshot is looked at every display frame while it changes and, once it stands,
// when the console tells that it changed (frontend/common/look_schedule.h; the terminal blinks
// by itself); only what changed is written. Between looks the loop sleeps in poll() on the
// terminal, its signals and a wake-up (the console's, or a bell to ring), so an idle program costs
// nothing and writes nothing.
#pragma once

#include "console/console.h"
#include "frontend/common/signal_events.h"
#include "frontend/terminal/bell_audio.h"
#include "frontend/terminal/terminal_session.h"
#include "frontend/terminal/terminal_settings.h"

namespace quill::terminal {

struct TerminalParts {
    TerminalSession& session;
    frontend::SignalEvents& signals;
    frontend::Wakeup& wakeup;     // notified by `bell` and the console's picture listener
    BellAudio* bell = nullptr;    // when beeps ring the terminal's bell
    TerminalSettings settings{};  // colours, blink, sixel
};

// Runs until the program ends, or a signal (SIGINT, SIGTERM, SIGHUP) or the terminal's hang-up
// switches the machine off. After a fatal error the last screen stays until a key. Ctrl+Z
// suspends the run (the terminal is given back meanwhile). Returns how the program ended.
ProgramEnd::Kind runTerminalFrontend(Console& console, const TerminalParts& parts);

}  // namespace quill::terminal
