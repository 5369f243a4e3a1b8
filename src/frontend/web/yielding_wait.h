// The waits of a program that runs on the host's only thread (the browser's main thread): a
// wait gives the thread back to the host until the wait's end, the moment the host wants to
// wake (to look at the picture: a display frame while it changes, a blink flip that shows), or
// an event of the host (a key, a file), whichever comes first (a wake the host wants now comes
// without a sleep, but never twice in a row); then the host takes its events
// and draws, with the console's lock released, and the wait looks at its `woken` again. A wait
// with no end, while the host wants nothing, sleeps until an event. Pacing gathers its pauses
// until they are worth a sleep and counts what the host's sleeps really took, so a host whose
// timers are coarse still runs at the asked pace on average; a pause is not ended by events.
#pragma once

#include <functional>
#include <optional>

#include "console/console_host.h"

namespace quill::web {

inline constexpr double kSmallestPause = 0.008;      // pacing below this is gathered first
inline constexpr double kLargestPauseCredit = 0.05;  // how far sleeping too long is repaid

class YieldingWait final : public WaitPort {
  public:
    // What the host is told after each sleep: whether the program waits for input or time
    // (else it pauses for pacing), whether that wait has no end but input (a key wait, not a
    // poll or a timed wait), and which wait it is (waits are counted from 1 as they begin; a
    // program that waits again after a key is in a new wait).
    struct Wake {
        bool inWait = false;
        bool untimed = false;
        unsigned long wait = 0;
    };
    // Gives the thread to the host for `seconds` (0: only to let the host run; infinity: until
    // an event); `byEvents`: an event of the host ends it sooner.
    using Sleep = std::function<void(double seconds, bool byEvents)>;
    using OnWake = std::function<void(const Wake&)>;
    // The clock reading at which the host wants to wake next, or nothing (only its events).
    using NextWake = std::function<std::optional<double>()>;

    YieldingWait(const TimeSource& clock, Sleep sleep, OnWake onWake, NextWake nextWake)
        : clock_(clock),
          sleep_(std::move(sleep)),
          onWake_(std::move(onWake)),
          nextWake_(std::move(nextWake)) {}

    void wait(std::unique_lock<std::mutex>& lock, std::optional<double> seconds,
              const std::function<bool()>& woken) override;
    // Every wait looks at its `woken` after each sleep, and whatever wakes it (a key, a new
    // speed) reaches the program through the host's events, so there is nothing to signal.
    void wake() override {}
    void pause(double seconds) override;

    unsigned long waits() const { return waits_; }

  private:
    const TimeSource& clock_;
    Sleep sleep_;
    OnWake onWake_;
    NextWake nextWake_;
    unsigned long waits_ = 0;
    double pauseOwed_ = 0;     // seconds of pacing not slept yet; below 0 when slept too long
    bool tookAtOnce_ = false;  // the last wake came without a sleep
};

}  // namespace quill::web
