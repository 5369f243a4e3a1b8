// The window's main loop, on the main thread while the program runs on its own: keys from the
// window go to the console, and the console's snapshot is drawn with the shared renderer when
// the console tells that the picture changed (at most about once a display frame) and when a
// blink phase that shows flips (frontend/common/look_schedule.h). Between looks the loop sleeps
// in its event wait with nothing to wake it, so an idle program costs next to nothing.
//
// Kept by the window: Alt+Enter (fullscreen on and off) and Ctrl+F5 (a screenshot into
// capture/ of the working directory, its path on standard error and for a few seconds in the
// window's title). Every other key reaches the program, with the host's key repeat.
#pragma once

#include "console/console.h"
#include "frontend/common/signal_events.h"
#include "frontend/sdl/timing_log.h"
#include "frontend/sdl/window_view.h"
#include "package_info.h"

namespace quill::window {

inline constexpr const char* kWindowTitle = package::kNameAndVersion;

// Runs until the program ends or the window is closed (or one of `signals` comes: SIGINT,
// SIGTERM); closing switches the machine off at once. After a fatal error the window stays
// open on the program's last screen until a key or a close. Returns how the program ended.
// Keys and presented pictures go to `timing` when it is given.
ProgramEnd::Kind runWindowFrontend(Console& console, WindowView& view,
                                   frontend::SignalEvents& signals, TimingLog* timing = nullptr);

}  // namespace quill::window
