#include "frontend/terminal/bell_audio.h"

#include <gtest/gtest.h>

#include "frontend/headless/virtual_clock.h"

namespace quill::terminal {
namespace {

// The console hands its beeps to the sink as alerts and its music as tones: over the bell,
// the beep rings once and the tune is silent.
TEST(BellAudio, TheBeepRingsTheBellAndMusicIsSilent) {
    VirtualClock clock;
    int rung = 0;
    BellAudio bell([&clock] { return clock.now(); }, [&rung] { ++rung; });
    Console console(ConsolePorts{.time = &clock, .audio = &bell});
    runToEnd(console, [](Console& c) {
        c.speaker().playTune("MB T120 L4 C D E");
        c.speaker().beep();
    });
    EXPECT_EQ(rung, 1);
    EXPECT_EQ(bell.takeBells(), 1);
    EXPECT_EQ(bell.takeBells(), 0);
}

TEST(BellAudio, AlertsWhileOneStillSoundsRingOnce) {
    double now = 0;
    int rung = 0;
    BellAudio bell([&now] { return now; }, [&rung] { ++rung; });
    bell.alert({1000, 0.0625});  // a refused key's two tones
    bell.alert({500, 0.0625});
    EXPECT_EQ(rung, 1);
    now = 0.2;
    bell.alert({800, 0.25});  // a beep after them
    bell.alert({800, 0.25});  // and one right after it
    EXPECT_EQ(rung, 2);
    now = 0.71;  // both beeps have sounded (0.2 + 2 x 0.25)
    bell.alert({800, 0.25});
    EXPECT_EQ(rung, 3);
    EXPECT_EQ(bell.takeBells(), 3);
}

}  // namespace
}  // namespace quill::terminal
