// A console on the steady clock at a speed factor of the window's setting (1 as the window
// starts, 0 unpaced) on the 320 x 200 screen, for the pace benchmarks. It sleeps what work
// owes once it comes to 2 ms, where the window gathers it to a display frame, so that a part
// measured alone is measured whole (a 2 ms dot would otherwise owe its time to the next).
#pragma once

#include "console/console.h"
#include "frontend/common/pacing_settings.h"
#include "frontend/common/real_clock.h"

namespace quill {

struct PacedConsole {
    explicit PacedConsole(double speed)
        : console({.time = &clock, .pacing = piecewise(frontend::pacingForSpeed(speed))}) {
        console.screen().selectScreen({.mode = cga::ScreenMode::Colour320});
    }
    static Pacing piecewise(Pacing pacing) {
        pacing.realSleepAtLeast = 0.002;
        return pacing;
    }
    frontend::RealClock clock;
    Console console;
};

}  // namespace quill
