// How the program waits: for input or time with the console's lock held, and for pacing
// without it. The default, ConditionWait, blocks the program's own thread on a condition
// variable; a host whose program runs on its only thread (the browser) yields to its event
// loop instead.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

namespace quill {

class WaitPort {
  public:
    virtual ~WaitPort() = default;
    // Called with `lock` held; returns with it held. Waits until `woken()` holds, or until
    // `seconds` of real time have passed when given. `woken` is read with the lock held. The
    // lock is released while waiting, so the host can press keys and take snapshots.
    virtual void wait(std::unique_lock<std::mutex>& lock, std::optional<double> seconds,
                      const std::function<bool()>& woken) = 0;
    // Called with the lock held after a change that a `woken` may see (a key, time moved,
    // power off): waits look at their `woken` again.
    virtual void wake() = 0;
    // Called without the lock: lets `seconds` (more than 0) of real time pass, for pacing.
    virtual void pause(double seconds) = 0;
};

// Waits of a program on its own thread: a condition variable, and a sleep for pacing.
class ConditionWait final : public WaitPort {
  public:
    void wait(std::unique_lock<std::mutex>& lock, std::optional<double> seconds,
              const std::function<bool()>& woken) override;
    void wake() override { changed_.notify_all(); }
    void pause(double seconds) override;

  private:
    std::condition_variable changed_;
};

}  // namespace quill
