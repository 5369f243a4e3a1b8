// Waits of a headless program whose drawing is paced on the virtual clock: a pause moves the
// clock by its length at once, after telling the observer which stretch of time passes with
// the screen as it stands.
#pragma once

#include <functional>

#include "console/console_host.h"
#include "frontend/headless/virtual_clock.h"

namespace quill {

class PacedVirtualWait final : public WaitPort {
  public:
    // Called on the program's thread, without the console's lock, before the clock moves.
    using PauseObserver = std::function<void(double from, double to)>;

    PacedVirtualWait(VirtualClock& clock, PauseObserver observer)
        : clock_(clock), observer_(std::move(observer)) {}

    void wait(std::unique_lock<std::mutex>& lock, std::optional<double> seconds,
              const std::function<bool()>& woken) override {
        inner_.wait(lock, seconds, woken);
    }
    void wake() override { inner_.wake(); }
    void pause(double seconds) override {
        const double from = clock_.now();
        if (observer_) observer_(from, from + seconds);
        clock_.advance(seconds);
    }

  private:
    VirtualClock& clock_;
    PauseObserver observer_;
    ConditionWait inner_;
};

}  // namespace quill
