#include "frontend/web/yielding_wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quill::web {
namespace {

// A host whose sleeps move a clock of its own (an event at `eventAt` ends a sleep that events
// end), who wants to wake at `wakeAt`, and who records each sleep and wake.
struct FakeHost : TimeSource {
    struct Slept {
        double seconds;
        bool byEvents;
    };
    double time = 0;
    std::vector<Slept> sleeps;
    std::vector<YieldingWait::Wake> wakes;
    std::optional<double> wakeAt;
    double eventAt = std::numeric_limits<double>::infinity();
    double oversleep = 0;  // how much longer than asked each sleep takes
    std::mutex* lock = nullptr;
    bool lockedWhileAway = false;

    double now() const override { return time; }
    bool isVirtual() const override { return false; }

    YieldingWait makeWait() {
        return YieldingWait(
            *this,
            [this](double seconds, bool byEvents) {
                sleeps.push_back({seconds, byEvents});
                const double end = time + seconds + oversleep;
                time = byEvents ? std::min(end, eventAt) : end;
                if (lock && !lock->try_lock()) {
                    lockedWhileAway = true;
                } else if (lock) {
                    lock->unlock();
                }
            },
            [this](const YieldingWait::Wake& w) { wakes.push_back(w); }, [this] { return wakeAt; });
    }
};

TEST(YieldingWait, AWaitWithNoEndSleepsUntilTheHostWantsToWakeOrAnEventWithTheLockReleased) {
    FakeHost host;
    std::mutex mutex;
    host.lock = &mutex;
    host.wakeAt = 0.05;  // a look due
    host.eventAt = 3;    // a key
    YieldingWait wait = host.makeWait();
    std::unique_lock<std::mutex> lock(mutex);
    wait.wait(lock, std::nullopt, [&] {
        if (host.wakes.size() == 1) host.wakeAt.reset();  // the look taken: nothing more to do
        return host.time >= host.eventAt;
    });

    EXPECT_TRUE(lock.owns_lock());
    EXPECT_FALSE(host.lockedWhileAway);
    ASSERT_EQ(host.sleeps.size(), 2u);
    EXPECT_DOUBLE_EQ(host.sleeps[0].seconds, 0.05);
    EXPECT_EQ(host.sleeps[1].seconds, std::numeric_limits<double>::infinity());
    for (const auto& s : host.sleeps) EXPECT_TRUE(s.byEvents);
    EXPECT_DOUBLE_EQ(host.time, 3);
    for (const auto& w : host.wakes) {
        EXPECT_TRUE(w.inWait);
        EXPECT_TRUE(w.untimed);
        EXPECT_EQ(w.wait, 1u);
    }

    wait.wait(lock, std::nullopt, [] { return true; });  // woken already: no yield
    EXPECT_EQ(host.sleeps.size(), 2u);
    EXPECT_EQ(wait.waits(), 2u);
}

TEST(YieldingWait, ATimedWaitSleepsToTheHostsWakesAndEndsAtItsTime) {
    FakeHost host;
    std::mutex mutex;
    YieldingWait wait = host.makeWait();
    std::unique_lock<std::mutex> lock(mutex);
    host.time = 1;
    host.wakeAt = 0.5;  // a look that is late already: the host is woken at once
    int turns = 0;
    wait.wait(lock, 0.04, [&] {
        if (turns++ == 2) host.wakeAt = 1.01;
        if (turns == 4) host.wakeAt = 2;  // later than the wait's end
        return false;
    });

    // At once, then (still late) after a sleep of nothing, then at the host's time and the end.
    EXPECT_EQ(host.wakes.size(), 4u);
    ASSERT_EQ(host.sleeps.size(), 3u);
    EXPECT_DOUBLE_EQ(host.sleeps[0].seconds, 0);
    EXPECT_NEAR(host.sleeps[1].seconds, 0.01, 1e-12);
    EXPECT_NEAR(host.sleeps[2].seconds, 0.03, 1e-12);
    EXPECT_NEAR(host.time, 1.04, 1e-12);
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
    EXPECT_NEAR(host.sleeps[0].seconds, 0.009, 1e-12);
    EXPECT_FALSE(host.sleeps[0].byEvents);  // a key does not cut the machine's pace short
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
    EXPECT_NEAR(host.sleeps.back().seconds, 0.01, 1e-12);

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

TEST(YieldingWait, APauseGivesAHostThatWantsToWakeItsTurnFirstAndLastsAsLong) {
    FakeHost host;
    host.wakeAt = 0;  // the picture drawn before the pause is to be shown
    std::vector<std::string> order;
    YieldingWait wait(
        host,
        [&](double seconds, bool) {
            order.push_back("sleep");
            host.sleeps.push_back({seconds, false});
            host.time += seconds;
        },
        [&](const YieldingWait::Wake&) {
            order.push_back("turn");
            host.time += 0.002;  // the host's turn takes 2 ms
        },
        [&] { return host.wakeAt; });
    wait.pause(0.01);
    EXPECT_EQ(order, (std::vector<std::string>{"turn", "sleep"}));
    EXPECT_NEAR(host.sleeps.back().seconds, 0.008, 1e-12);
    EXPECT_NEAR(host.time, 0.01, 1e-12);

    host.wakeAt = 1;  // later: the turn comes after the sleep
    wait.pause(0.01);
    EXPECT_EQ(order, (std::vector<std::string>{"turn", "sleep", "sleep", "turn"}));
    EXPECT_NEAR(host.time, 0.022, 1e-12);  // the turn after it is the host's time, as before
}

}  // namespace
}  // namespace quill::web
