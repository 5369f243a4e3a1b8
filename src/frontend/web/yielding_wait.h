// The waits of a program that runs on the host's only thread (the browser's main thread): a
// wait gives the thread back to the host in slices of at most a display frame, and after each
// slice the host takes its events (keys, files) and draws, with the console's lock released;
// then the wait looks at its `woken` again. Pacing gathers its pauses until they are worth a
// slice and counts what the host's sleeps really took, so a host whose timers are coarse still
// runs at the asked pace on average.
#pragma once

#include <functional>

#include "console/console_host.h"

namespace quill::web {

inline constexpr double kWaitSlice = 1.0 / 60;       // seconds: one display frame
inline constexpr double kSmallestPause = 0.008;      // pacing below this is gathered first
inline constexpr double kLargestPauseCredit = 0.05;  // how far sleeping too long is repaid

class YieldingWait final : public WaitPort {
  public:
    // What the host is told after each slice: whether the program waits for input or time
    // (else it pauses for pacing), whether that wait has no end but input (a key wait, not a
    // poll or a timed wait), and which wait it is (waits are counted from 1 as they begin; a
    // program that waits again after a key is in a new wait).
    struct Wake {
        bool inWait = false;
        bool untimed = false;
        unsigned long wait = 0;
    };
    // Gives the thread to the host for about `seconds` (more than 0).
    using Sleep = std::function<void(double seconds)>;
    using OnWake = std::function<void(const Wake&)>;

    YieldingWait(const TimeSource& clock, Sleep sleep, OnWake onWake)
        : clock_(clock), sleep_(std::move(sleep)), onWake_(std::move(onWake)) {}

    void wait(std::unique_lock<std::mutex>& lock, std::optional<double> seconds,
              const std::function<bool()>& woken) override;
    // Every wait looks at its `woken` after each slice, so there is nothing to signal.
    void wake() override {}
    void pause(double seconds) override;

    unsigned long waits() const { return waits_; }

  private:
    void slice(double seconds, Wake wake);

    const TimeSource& clock_;
    Sleep sleep_;
    OnWake onWake_;
    unsigned long waits_ = 0;
    double pauseOwed_ = 0;  // seconds of pacing not slept yet; below 0 when slept too long
};

}  // namespace quill::web
