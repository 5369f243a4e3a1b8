// When a frontend looks at the picture: at once at first, every frame while looks find
// changes and for a quarter of a second after, then it watches and looks only when told of a
// change (not sooner than three quarters of a frame after its last look) or when a blink phase
// that shows flips.
#include "frontend/common/look_schedule.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace quill::frontend {
namespace {

using Clock = LookSchedule::Clock;
using std::chrono::milliseconds;

constexpr auto kFrame = milliseconds(16);

TEST(LookSchedule, EveryFrameWhileItChangesThenWhenToldOrABlinkFlips) {
    const Clock::time_point start{};
    DisplaySnapshot still;  // nothing blinks, the cursor hidden
    DisplaySnapshot cursor;
    cursor.cursor.visible = true;
    const auto at = [&](int ms) { return start + milliseconds(ms); };
    const auto blinkFlip = [&](int ms) {
        return start + nextBlinkChange(
                           std::chrono::duration_cast<std::chrono::nanoseconds>(milliseconds(ms)));
    };
    // Looks of a still picture from 0 ms on, every frame, until the frontend watches.
    const auto lookUntilWatching = [&](LookSchedule& s, const DisplaySnapshot& shown) {
        s.looked(start, shown, true);
        while (!s.wantsToWatch()) s.looked(*s.next(), shown, false);
        s.watching();
    };
    struct Case {
        std::string name;
        std::function<void(LookSchedule&)> steps;
        std::function<std::optional<Clock::time_point>()> next;
        LookSchedule::Blink blink = LookSchedule::Blink::Drawn;
        bool wantsPicture = true;  // the next look takes the console's picture
    };
    const Case cases[] = {
        {"the first look at once", [](LookSchedule&) {}, [&] { return start; }},
        {"a frame after a change", [&](LookSchedule& s) { s.looked(at(40), still, true); },
         [&] { return at(40) + kFrame; }},
        {"still looking a while after the last change",
         [&](LookSchedule& s) {
             s.looked(at(40), still, true);
             s.looked(at(200), still, false);
         },
         [&] { return at(200) + kFrame; }},
        {"watching: nothing until told", [&](LookSchedule& s) { lookUntilWatching(s, still); },
         [] { return std::nullopt; }, LookSchedule::Blink::Drawn, false},
        {"told while watching",
         [&](LookSchedule& s) {
             lookUntilWatching(s, still);
             s.pictureChanged();
         },
         [&] { return at(256) + kFrame * 3 / 4; }},
        {"watching a blinking cursor: its next flip",
         [&](LookSchedule& s) { lookUntilWatching(s, cursor); }, [&] { return blinkFlip(256); },
         LookSchedule::Blink::Drawn, false},
        {"a display that blinks by itself", [&](LookSchedule& s) { lookUntilWatching(s, cursor); },
         [] { return std::nullopt; }, LookSchedule::Blink::ByTheDisplay, false},
        {"a change while watching: every frame again",
         [&](LookSchedule& s) {
             lookUntilWatching(s, still);
             s.looked(at(500), still, true);
         },
         [&] { return at(500) + kFrame; }},
    };
    for (const Case& c : cases) {
        LookSchedule schedule(start, kFrame, c.blink);
        c.steps(schedule);
        EXPECT_EQ(schedule.next(), c.next()) << c.name;
        EXPECT_EQ(schedule.wantsPicture(), c.wantsPicture) << c.name;
    }
    // It may watch once no look has found a change for a quarter of a second.
    LookSchedule schedule(start, kFrame);
    schedule.looked(at(40), still, true);
    schedule.looked(at(289), still, false);
    EXPECT_FALSE(schedule.wantsToWatch());
    schedule.looked(at(290), still, false);
    EXPECT_TRUE(schedule.wantsToWatch());
}

}  // namespace
}  // namespace quill::frontend
