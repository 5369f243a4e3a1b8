#include "frontend/web/yielding_wait.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace quill::web {
namespace {

// A host whose sleeps move a clock of its own, and who records each wake.
struct FakeHost : TimeSource {
    double time = 0;
    std::vector<double> sleeps;
    std::vector<YieldingWait::Wake> wakes;
    double oversleep = 0;  // how much longer than asked each sleep takes
    std::mutex* lock = nullptr;
    bool lockedWhileAway = false;

    double now() const override { return time; }
    bool isVirtual() const override { return false; }

    YieldingWait makeWait() {
        return YieldingWait(
            *this,
            [this](double seconds) {
                sleeps.push_back(seconds);
                time += seconds + oversleep;
                if (lock && !lock->try_lock()) {
                    lockedWhileAway = true;
                } else if (lock) {
                    lock->unlock();
                }
            },
            [this](const YieldingWait::Wake& w) { wakes.push_back(w); });
    }
};

TEST(YieldingWait, AWaitYieldsInFrameSlicesWithTheLockReleasedUntilWoken) {
    FakeHost host;
    std::mutex mutex;
    host.lock = &mutex;
    YieldingWait wait = host.makeWait();
    std::unique_lock<std::mutex> lock(mutex);
    wait.wait(lock, std::nullopt, [&] { return host.wakes.size() == 3; });

    EXPECT_TRUE(lock.owns_lock());
    EXPECT_FALSE(host.lockedWhileAway);
    ASSERT_EQ(host.sleeps.size(), 3u);
    for (const double s : host.sleeps) EXPECT_DOUBLE_EQ(s, kWaitSlice);
    for (const auto& w : host.wakes) {
        EXPECT_TRUE(w.inWait);
        EXPECT_TRUE(w.untimed);
        EXPECT_EQ(w.wait, 1u);
    }

    wait.wait(lock, std::nullopt, [] { return true; });  // woken already: no yield
    EXPECT_EQ(host.sleeps.size(), 3u);
    EXPECT_EQ(wait.waits(), 2u);
}

TEST(YieldingWait, ATimedWaitEndsAtItsTimeWithAShorterLastSlice) {
    FakeHost host;
    std::mutex mutex;
    YieldingWait wait = host.makeWait();
    std::unique_lock<std::mutex> lock(mutex);
    wait.wait(lock, 0.04, [] { return false; });

    ASSERT_EQ(host.sleeps.size(), 3u);
    EXPECT_DOUBLE_EQ(host.sleeps[0], kWaitSlice);
    EXPECT_DOUBLE_EQ(host.sleeps[1], kWaitSlice);
    EXPECT_NEAR(host.sleeps[2], 0.04 - 2 * kWaitSlice, 1e-12);
    EXPECT_NEAR(host.time, 0.04, 1e-12);
    for (const auto& w : host.wakes) EXPECT_FALSE(w.untimed);
}

TEST(YieldingWait, PacingGathersSmallPausesAndRepaysOversleeping) {
    FakeHost host;
    YieldingWait wait = host.makeWait();
    wait.pause(0.003);
    wait.pause(0.003);
    EXPECT_TRUE(host.sleeps.empty());  // 6 ms owed: not yet worth a slice
    wait.pause(0.003);
    ASSERT_EQ(host.sleeps.size(), 1u);
    EXPECT_NEAR(host.sleeps[0], 0.009, 1e-12);
    EXPECT_FALSE(host.wakes.back().inWait);

    // A sleep that takes 20 ms too long is repaid by the pauses after it.
    host.oversleep = 0.02;
    wait.pause(0.01);
    host.oversleep = 0;
    const std::size_t before = host.sleeps.size();
    wait.pause(0.01);
    wait.pause(0.01);
    EXPECT_EQ(host.sleeps.size(), before);
    wait.pause(0.01);
    EXPECT_EQ(host.sleeps.size(), before + 1);
    EXPECT_NEAR(host.sleeps.back(), 0.01, 1e-12);

    // Far too long a sleep (a tab in the background) is repaid only in part.
    host.oversleep = 5;
    wait.pause(0.01);
    host.oversleep = 0;
    const std::size_t afterLongSleep = host.sleeps.size();
    for (int i = 0; i < 5; ++i) wait.pause(0.01);
    EXPECT_EQ(host.sleeps.size(), afterLongSleep);
    wait.pause(0.01);
    EXPECT_EQ(host.sleeps.size(), afterLongSleep + 1);
}

}  // namespace
}  // namespace quill::web
