// The host's picture listener: once the host watches from a snapshot, the console tells it
// once, when the picture differs from that snapshot and the program stops to wait or sleep, or
// has worked on for a display frame; a picture written again the same tells nothing, and a
// watch that starts behind a change is refused. Each case's program runs on the test's thread
// on a real (manual) clock, with a log of what the host hears and when the program waits or
// sleeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/console_host.h"
#include "console/wait_port.h"
#include "console_test_support.h"

namespace quill {
namespace {

using testing_support::ManualClock;

// Every wait and pause is logged; a timed one moves the clock by its length, one without an
// end returns at once (as if a function key came).
struct LoggingWait final : WaitPort {
    LoggingWait(std::vector<std::string>& l, ManualClock& c) : log(l), clock(c) {}
    void wait(std::unique_lock<std::mutex>&, std::optional<double> seconds,
              const std::function<bool()>&) override {
        log.push_back("wait");
        if (seconds) clock.seconds += *seconds;
    }
    void wake() override {}
    void pause(double seconds) override {
        log.push_back("pause");
        clock.seconds += seconds;
    }
    std::vector<std::string>& log;
    ManualClock& clock;
};

struct Scenario {
    std::string name;
    std::function<void(Console&, ManualClock&, std::vector<std::string>&)> program;
    std::vector<std::string> heard;  // "told", "wait", "pause" in their order
    double secondsPerUnit = 0;       // unpaced: a poll after a change waits 20 ms
    friend void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }
};

class PictureListener : public testing::TestWithParam<Scenario> {};

TEST_P(PictureListener, TellsOnceAChangeWhenTheProgramStops) {
    std::vector<std::string> log;
    ManualClock clock;
    LoggingWait wait(log, clock);
    Console console(
        ConsolePorts{.time = &clock, .pacing = {GetParam().secondsPerUnit}, .wait = &wait});
    console.screen().printAt(1, 1, "START");
    hostSide(console).setPictureListener([&] { log.push_back("told"); });
    EXPECT_TRUE(hostSide(console).watchPicture(hostSide(console).snapshot()));
    GetParam().program(console, clock, log);
    EXPECT_EQ(log, GetParam().heard);
}

// The host looks, and watches from what it saw.
void lookAndWatch(Console& c, std::vector<std::string>& log) {
    if (!hostSide(c).watchPicture(hostSide(c).snapshot())) log.push_back("changed already");
}

const Scenario kScenarios[] = {
    {"ChangeThenPoll",
     [](Console& c, ManualClock&, std::vector<std::string>&) {
         c.screen().printAt(2, 1, "NEW");
         c.keyboard().pollKey();
     },
     {"told", "wait"}},
    {"SameTextThenPoll",
     [](Console& c, ManualClock&, std::vector<std::string>&) {
         c.screen().printAt(1, 1, "START");
         c.keyboard().pollKey();
     },
     {"wait"}},
    {"TwoChangesOneSnapshot_ToldOnce",
     [](Console& c, ManualClock&, std::vector<std::string>&) {
         c.screen().printAt(2, 1, "A");
         c.keyboard().pollKey();
         c.screen().printAt(3, 1, "B");
         c.keyboard().pollKey();
     },
     {"told", "wait", "wait"}},
    {"WatchedAgainAfterEachLook_ToldEachTime",
     [](Console& c, ManualClock&, std::vector<std::string>& log) {
         c.screen().printAt(2, 1, "A");
         c.keyboard().pollKey();
         lookAndWatch(c, log);
         c.screen().printAt(3, 1, "B");
         c.keyboard().pollKey();
     },
     {"told", "wait", "told", "wait"}},
    {"NotWatchedAfterTheLook_ToldOnce",
     [](Console& c, ManualClock&, std::vector<std::string>&) {
         c.screen().printAt(2, 1, "A");
         c.keyboard().pollKey();
         hostSide(c).snapshot();
         c.screen().printAt(3, 1, "B");
         c.keyboard().pollKey();
     },
     {"told", "wait", "wait"}},
    {"AWatchBehindAChange_Refused",
     [](Console& c, ManualClock&, std::vector<std::string>& log) {
         const DisplaySnapshot seen = hostSide(c).snapshot();
         c.screen().printAt(2, 1, "A");
         c.keyboard().pollKey();  // told: the host watched
         if (!hostSide(c).watchPicture(seen)) log.push_back("changed already");
         c.keyboard().pollKey();
     },
     {"told", "wait", "changed already", "wait"}},
    {"ChangedBackBeforeTheStop_NothingToTell",
     [](Console& c, ManualClock&, std::vector<std::string>&) {
         c.screen().printAt(1, 1, "OTHER");
         c.screen().printAt(1, 1, "START");
         c.keyboard().pollKey();
     },
     {"wait"}},
    // A drawing charged a display frame or more sleeps after it: the host hears first.
    {"ChangeThenPacingPause",
     [](Console& c, ManualClock&, std::vector<std::string>&) {
         c.screen().printAt(2, 1, "A");
         c.control().chargeWork({.operations = 200});  // 30 ms of the original's work
     },
     {"told", "pause"},
     1e-6},
    // Work that changes the picture a display frame long without a stop tells at a step.
    {"BusyForAFrame",
     [](Console& c, ManualClock& clock, std::vector<std::string>&) {
         c.screen().printAt(2, 1, "A");
         clock.seconds += 0.017;
         c.screen().printAt(3, 1, "B");
     },
     {"told"}},
    {"BusyLessThanAFrame",
     [](Console& c, ManualClock& clock, std::vector<std::string>&) {
         c.screen().printAt(2, 1, "A");
         clock.seconds += 0.005;
         c.screen().printAt(3, 1, "B");
     },
     {}},
    {"TimedWaitAfterAChange",
     [](Console& c, ManualClock&, std::vector<std::string>&) {
         c.screen().printAt(2, 1, "A");
         c.speaker().playTune("MF L64 C");  // waits for the tune's end
     },
     {"told", "wait"}},
};

INSTANTIATE_TEST_SUITE_P(Console, PictureListener, testing::ValuesIn(kScenarios),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace quill
