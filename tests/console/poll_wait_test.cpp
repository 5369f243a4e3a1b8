// A poll that finds no key on the real clock: a polling loop whose turns change the picture
// runs at its paced speed (also through turns that change nothing, as long as the picture
// changed within the poll's wait of 20 ms or a random number was drawn), unpaced it waits
// 20 ms at each poll; one that only rewrites the same picture waits at every poll until a key
// comes, or until the next change of a clock reading it takes, so a menu's marker loop costs
// no CPU while the title's dots keep their pace. On the real clock pacing is slept in pieces
// of 16 ms or more, and a poll's wait pays what is owed, so the waiting loop is not slept for
// as well.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/console.h"
#include "console/console_host.h"
#include "console/wait_port.h"
#include "console_test_support.h"

namespace quill {
namespace {

using testing_support::ManualClock;

// Counts the polls' waits for a key; every wait and pause moves the clock by its length (a
// wait a nanosecond more, as a real one overshoots, so a wait for a moment reaches it). A wait
// without an end lasts until a key: here it stands for a function key pressed a second later
// (which wakes the poll, which returns no key).
struct CountingWait final : WaitPort {
    explicit CountingWait(ManualClock& c) : clock(c) {}
    void wait(std::unique_lock<std::mutex>&, std::optional<double> seconds,
              const std::function<bool()>&) override {
        if (seconds) {
            ++timedWaits;
            clock.seconds += *seconds + 1e-9;
        } else {
            ++waitsForKey;
            clock.seconds += 1;
        }
    }
    void wake() override {}
    void pause(double seconds) override {
        ++pauses;
        EXPECT_GE(seconds, 0.016);
        clock.seconds += seconds;
    }
    ManualClock& clock;
    int timedWaits = 0;
    int waitsForKey = 0;
    int pauses = 0;
};

struct PollingLoop {
    std::string name;
    double secondsPerUnit;                    // 0: unpaced
    std::function<void(Console&, int)> turn;  // the loop's work before its poll
    int timedWaitsOf100Turns;                 // the marker written first is new: a few turns go on
    int waitsForKeyOf100Turns;
    int pausesOf100Turns;  // pacing sleeps: a turn costs some 3 ms, a sleep 16 ms or more
    friend void PrintTo(const PollingLoop& l, std::ostream* os) { *os << l.name; }
};

class PollWait : public testing::TestWithParam<PollingLoop> {};

TEST_P(PollWait, WaitsOnlyWhenTheTurnShowedNothingNew) {
    ManualClock clock;
    CountingWait wait(clock);
    Console console(
        ConsolePorts{.time = &clock, .pacing = {GetParam().secondsPerUnit}, .wait = &wait});
    console.screen().selectScreen({.mode = cga::ScreenMode::Colour320});
    console.keyboard().pollKey();  // the first look at the picture
    wait.timedWaits = wait.waitsForKey = wait.pauses = 0;
    for (int i = 0; i < 100; ++i) {
        GetParam().turn(console, i);
        console.control().chargeWork({.operations = 20});  // 3 ms of the original's work
        EXPECT_EQ(console.keyboard().pollKey(), "");
    }
    EXPECT_EQ(wait.timedWaits, GetParam().timedWaitsOf100Turns);
    EXPECT_EQ(wait.waitsForKey, GetParam().waitsForKeyOf100Turns);
    EXPECT_EQ(wait.pauses, GetParam().pausesOf100Turns);
}

const auto kSameMarker = [](Console& c, int) { c.screen().printAt(1, 1, "X"); };
const auto kNewDot = [](Console& c, int i) { c.graphics().setPixel(i, 10, 3); };
// A dot that lands where one is already: every other turn shows nothing new.
const auto kDotEveryOtherTurn = [](Console& c, int i) { c.graphics().setPixel(i / 2, 10, 3); };
// A loop that draws random numbers may draw next time (the title's dots on a lit pixel).
const auto kRandomNumber = [](Console& c, int) { c.random().random(); };
// A loop that reads the clock sees each reading: it waits for the next one, no longer.
const auto kClockReading = [](Console& c, int) { c.clock().readClock(); };

INSTANTIATE_TEST_SUITE_P(
    Console, PollWait,
    testing::Values(PollingLoop{"PacedSamePicture", 1e-6, kSameMarker, 0, 91, 2},
                    PollingLoop{"PacedNewDots", 1e-6, kNewDot, 0, 0, 16},
                    PollingLoop{"PacedDotEveryOtherTurn", 1e-6, kDotEveryOtherTurn, 0, 0, 16},
                    PollingLoop{"UnpacedNewDots", 0, kNewDot, 100, 0, 0},
                    PollingLoop{"PacedRandomNumbers", 1e-6, kRandomNumber, 0, 0, 16},
                    PollingLoop{"PacedClockReadings", 1e-6, kClockReading, 100, 0, 0}),
    [](const auto& test) { return test.param.name; });

// A foreground tune after each piece of work: the tune's end is worked out from the clock,
// which the work's owed time has not moved yet, so that time still comes after the tune.
TEST(PacedWait, ATimedWaitKeepsWhatTheWorkOwes) {
    ManualClock clock;
    CountingWait wait(clock);
    Console console(ConsolePorts{.time = &clock, .pacing = {1e-6}, .wait = &wait});
    const double sixtyFourthNote = 60.0 / 255 / 16;
    for (int i = 0; i < 100; ++i) {
        console.control().chargeWork({.operations = 20});  // 3 ms of the original's work
        console.speaker().playTune("MF T255 L64 C");
    }
    // What is still owed at the end, less than a sleep, is not slept.
    EXPECT_NEAR(clock.seconds, 100 * (0.003 + sixtyFourthNote), 1.0 / 60);
}

// The host changes the speed while the program runs: the work after the change is paced by the
// new setting, none of it when the machine is unpaced.
TEST(PacedWait, ANewPacingHoldsFromTheNextWorkOn) {
    ManualClock clock;
    CountingWait wait(clock);
    Console console(ConsolePorts{.time = &clock, .pacing = {1e-6}, .wait = &wait});
    const auto secondsOfWork = [&] {
        const double before = clock.seconds;
        // What is left owed at the end, less than a sleep, is not slept.
        for (int i = 0; i < 100; ++i) console.control().chargeWork({.operations = 20});
        return clock.seconds - before;
    };
    const double paced = secondsOfWork();
    EXPECT_GT(paced, 0.2);
    hostSide(console).setPacing({.secondsPerUnit = 2e-6});
    EXPECT_NEAR(secondsOfWork(), 2 * paced, 0.05);
    hostSide(console).setPacing({.secondsPerUnit = 0});
    const int pauses = wait.pauses;
    secondsOfWork();
    EXPECT_EQ(wait.pauses, pauses);
}

}  // namespace
}  // namespace quill
