// When a frontend looks at the picture: at once at first, then only when the console tells of a
// change (not sooner than three quarters of a frame after the last look) or a blink phase that
// shows flips.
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

TEST(LookSchedule, LooksWhenToldAndWhenABlinkPhaseThatShowsFlips) {
    const Clock::time_point start{};
    DisplaySnapshot still;  // nothing blinks, the cursor hidden
    DisplaySnapshot cursor;
    cursor.cursor.visible = true;
    const auto blinkFlip = [&](milliseconds at) {
        return start + nextBlinkChange(std::chrono::duration_cast<std::chrono::nanoseconds>(at));
    };
    struct Case {
        std::string name;
        std::function<void(LookSchedule&)> steps;
        std::function<std::optional<Clock::time_point>()> next;
        LookSchedule::Blink blink = LookSchedule::Blink::Drawn;
    };
    const Case cases[] = {
        {"the first look at once", [](LookSchedule&) {}, [&] { return start; }},
        {"nothing after a still picture", [&](LookSchedule& s) { s.looked(start, still); },
         [] { return std::nullopt; }},
        {"told long after the last look: at once",
         [&](LookSchedule& s) {
             s.looked(start, still);
             s.pictureChanged();
         },
         [&] { return start + kFrame * 3 / 4; }},
        {"the cursor's next flip",
         [&](LookSchedule& s) { s.looked(start + milliseconds(40), cursor); },
         [&] { return blinkFlip(milliseconds(40)); }},
        {"told while the cursor blinks: the sooner",
         [&](LookSchedule& s) {
             s.looked(start + milliseconds(130), cursor);
             s.pictureChanged();
         },
         [&] { return blinkFlip(milliseconds(130)); }},
        {"a display that blinks by itself",
         [&](LookSchedule& s) { s.looked(start + milliseconds(40), cursor); },
         [] { return std::nullopt; }, LookSchedule::Blink::ByTheDisplay},
    };
    for (const Case& c : cases) {
        LookSchedule schedule(start, kFrame, c.blink);
        c.steps(schedule);
        EXPECT_EQ(schedule.next(), c.next()) << c.name;
    }
}

}  // namespace
}  // namespace quill::frontend
