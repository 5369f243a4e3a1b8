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
        const double left = end - clock_.now();
        if (left <= 0) return;
        Unlocked unlocked(lock);
        slice(std::min(left, kWaitSlice), {.inWait = true, .untimed = !seconds, .wait = waits_});
    }
}

void YieldingWait::pause(double seconds) {
    pauseOwed_ += seconds;
    if (pauseOwed_ < kSmallestPause) return;
    const double start = clock_.now();
    slice(pauseOwed_, {.inWait = false, .untimed = false, .wait = waits_});
    pauseOwed_ = std::max(-kLargestPauseCredit, pauseOwed_ - (clock_.now() - start));
}

void YieldingWait::slice(double seconds, Wake wake) {
    sleep_(seconds);
    onWake_(wake);
}

}  // namespace quill::web
