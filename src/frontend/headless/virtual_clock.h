// A clock that moves only when its owner says so. It counts whole nanoseconds, so time given
// in decimal steps adds up exactly: 250 steps of 10 ms read 2.5 s, not a rounding error below.
#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>

#include "console/console_host.h"

namespace quill {

class VirtualClock final : public TimeSource {
  public:
    static constexpr std::int64_t kTicksPerSecond = 1'000'000'000;

    // Whole ticks nearest to `seconds`.
    static std::int64_t ticksOf(double seconds) {
        return std::llround(seconds * static_cast<double>(kTicksPerSecond));
    }

    // The first whole tick at or after `seconds` (a reading a wait ends at), within the clock's
    // range.
    static std::int64_t ticksAtOrAfter(double seconds) {
        constexpr double kLargest = 9.2e18;
        const double ticks = std::ceil(seconds * static_cast<double>(kTicksPerSecond));
        if (!(ticks < kLargest)) return static_cast<std::int64_t>(kLargest);  // also NaN
        return ticks < -kLargest ? -static_cast<std::int64_t>(kLargest)
                                 : static_cast<std::int64_t>(ticks);
    }

    std::int64_t ticks() const { return ticks_.load(); }
    double now() const override {
        return static_cast<double>(ticks_.load()) / static_cast<double>(kTicksPerSecond);
    }
    bool isVirtual() const override { return true; }
    void advance(double seconds) { advanceTicks(ticksOf(seconds)); }
    void advanceTicks(std::int64_t ticks) { ticks_.fetch_add(ticks); }

  private:
    std::atomic<std::int64_t> ticks_{0};
};

}  // namespace quill
