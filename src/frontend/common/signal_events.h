// Signals taken as events of a frontend's main loop instead of by handlers (SIGINT, SIGTERM,
// and whatever else the frontend answers): they are blocked in every thread (so make this
// before any thread starts) and read from a signalfd that the loop polls with its other
// descriptors, so a signal wakes the loop whichever thread the kernel would have given it to.
// When this goes, signals of its set that came meanwhile are taken (the frontend is ending
// anyway) and the mask that was in force comes back, before another program is started in the
// process. Linux only, as signalfd and eventfd are.
#pragma once

#include <signal.h>

#include <initializer_list>
#include <optional>

namespace quill::frontend {

class SignalEvents {
  public:
    explicit SignalEvents(std::initializer_list<int> signals);
    ~SignalEvents();
    SignalEvents(const SignalEvents&) = delete;
    SignalEvents& operator=(const SignalEvents&) = delete;

    // The descriptor to poll: readable when a signal is waiting.
    int descriptor() const { return fd_; }
    // The next waiting signal, if any.
    std::optional<int> take();

  private:
    int fd_ = -1;
    sigset_t set_{};
    sigset_t oldMask_{};
};

// Wakes the frontend's loop from another thread (an eventfd).
class Wakeup {
  public:
    Wakeup();
    ~Wakeup();
    Wakeup(const Wakeup&) = delete;
    Wakeup& operator=(const Wakeup&) = delete;

    // Safe from any thread, and from a console listener (it only writes to the descriptor).
    void notify();
    int descriptor() const { return fd_; }
    // Takes the wake-ups so far.
    void clear();

  private:
    int fd_ = -1;
};

}  // namespace quill::frontend
