// The music player on the headless machine's virtual clock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "console/model/console_core.h"
#include "console_test_support.h"

namespace quill {
namespace {

using testing_support::recordErrors;

// A real-clock wait is taken in slices of at most a second: the wait for a note that ends
// very late, or at a reading no clock reaches, neither overflows nor returns at once.
TEST(ConsoleMusic, RealClockWaitIsOneBoundedSlice) {
    using std::chrono::nanoseconds;
    const nanoseconds second = std::chrono::seconds(1);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(realWaitSlice(0.25), std::chrono::milliseconds(250));
    EXPECT_EQ(realWaitSlice(1e300), second);
    EXPECT_EQ(realWaitSlice(inf), second);
    EXPECT_EQ(realWaitSlice(-5), nanoseconds(0));
    EXPECT_EQ(realWaitSlice(-inf), nanoseconds(0));
    EXPECT_EQ(realWaitSlice(nan), nanoseconds(0));
}

TEST(ConsoleMusic, ForegroundTuneWaitsUntilItHasSounded) {
    std::atomic<bool> returned{false};
    HeadlessMachine m([&](Console& c) {
        c.speaker().playTune("MF T120 L4 C D");
        returned = true;
        c.keyboard().readKeys(1);
    });
    EXPECT_FALSE(returned);
    const auto tones = m.takeTones();
    ASSERT_EQ(tones.size(), 4u);
    EXPECT_NEAR(tones[0].seconds, 0.4375, 1e-9);
    EXPECT_EQ(tones[1].frequency, 0);
    EXPECT_NEAR(tones[1].seconds, 0.0625, 1e-9);
    m.wait(0.95);
    EXPECT_FALSE(returned);
    m.wait(0.1);
    EXPECT_TRUE(returned);
}

TEST(ConsoleMusic, BackgroundTuneReturnsAtOnce_ModeStaysForTheNextTune) {
    std::atomic<int> returned{0};
    HeadlessMachine m([&](Console& c) {
        c.speaker().playTune("MB C D E");
        returned = 1;
        c.speaker().playTune("F");
        returned = 2;
        c.keyboard().readKeys(1);
    });
    EXPECT_EQ(returned, 2);
    EXPECT_EQ(m.takeTones().size(), 8u);
}

TEST(ConsoleMusic, FullQueueWaitsForRoom) {
    std::atomic<bool> returned{false};
    std::string forty;
    for (int i = 0; i < 40; ++i) forty += "C";
    HeadlessMachine m([&](Console& c) {
        c.speaker().playTune("MB L4 " + forty);  // half a second a note
        returned = true;
        c.keyboard().readKeys(1);
    });
    // 32 notes fit; the 40th finds room when the 8th has sounded, at 4 seconds.
    EXPECT_FALSE(returned);
    EXPECT_EQ(m.takeTones().size(), 64u);
    m.wait(3.9);
    EXPECT_FALSE(returned);
    m.wait(0.2);
    EXPECT_TRUE(returned);
    EXPECT_EQ(m.takeTones().size(), 16u);
}

TEST(ConsoleMusic, RefusedTuneRaises5AndPlaysNothing) {
    std::vector<ErrorCode> errors;
    std::atomic<bool> returned{false};
    HeadlessMachine m([&](Console& c) {
        recordErrors(c, errors);
        c.speaker().playTune("MB T60 C H");
        c.speaker().playTune("C");  // still T120 and MF: the refused tune changed nothing
        returned = true;
        c.keyboard().readKeys(1);
    });
    EXPECT_EQ(errors, std::vector<ErrorCode>{ErrorCode::IllegalFunctionCall});
    const auto tones = m.takeTones();
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_NEAR(tones[0].seconds, 0.4375, 1e-9);
    EXPECT_FALSE(returned);
    m.wait(0.6);
    EXPECT_TRUE(returned);
}

}  // namespace
}  // namespace quill
