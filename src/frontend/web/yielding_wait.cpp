#include "frontend/web/yielding_wait.h"

#include <algorithm>
#include <limits>

namespace quill::web {

namespace {

// Releases a held lock for its lifetime.
struct Unlocked {
    explicit Unlocked(std::unique_lock<std::mutex>& lock) : lock_(lock) { lock_.unlock(); }
    ~Unlocked() { lock_.lock(); }
    Unlocked(const Unlocked&) = delete;
    Unlocked& operator=(const Unlocked&) = delete;
    std::unique_lock<std::mutex>& lock_;
};

}  // namespace

void YieldingWait::wait(std::unique_lock<std::mutex>& lock, std::optional<double> seconds,
                        const std::function<bool()>& woken) {
    ++waits_;
    const double end = seconds ? clock_.now() + *seconds : std::numeric_limits<double>::infinity();
    while (!woken()) {
        const double now = clock_.now();
        const double left = end - now;
        if (left <= 0) return;
        double sleep = left;
        if (const std::optional<double> host = nextWake_()) {
            sleep = std::min(sleep, std::max(0.0, *host - now));
        }
        // A wake the host wants now is taken at once, unless the turn before took one so: the
        // browser then has its thread first.
        const bool atOnce = sleep <= 0 && !tookAtOnce_;
        tookAtOnce_ = atOnce;
        Unlocked unlocked(lock);
        if (!atOnce) sleep_(sleep, true);
        onWake_({.inWait = true, .untimed = !seconds, .wait = waits_});
    }
}

// The host's turn comes after the sleep, or before it when the host wants to wake already (the
// picture the program drew before its pause is then shown at once); the pause takes as long
// either way.
void YieldingWait::pause(double seconds) {
    pauseOwed_ += seconds;
    if (pauseOwed_ < kSmallestPause) return;
    const double start = clock_.now();
    const Wake wake{.inWait = false, .untimed = false, .wait = waits_};
    const std::optional<double> host = nextWake_();
    const bool hostFirst = host && *host <= start;
    if (hostFirst) onWake_(wake);
    tookAtOnce_ = false;
    sleep_(std::max(0.0, pauseOwed_ - (clock_.now() - start)), false);
    if (!hostFirst) onWake_(wake);
    pauseOwed_ = std::max(-kLargestPauseCredit, pauseOwed_ - (clock_.now() - start));
}

}  // namespace quill::web
