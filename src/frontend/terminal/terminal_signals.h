// The signals a terminal program answers, taken as events of its main loop instead of by
// handlers: SIGINT (Ctrl+C), SIGTERM and SIGHUP (the terminal is gone) end the run in order,
// SIGTSTP (Ctrl+Z) suspends it, SIGWINCH says the terminal's size changed. They are blocked in
// every thread (so make this before any thread starts) and read from a signalfd; the mask that
// was in force comes back when this goes, before another program is started in the process.
#pragma once

#include <signal.h>

#include <optional>

namespace quill::terminal {

class TerminalSignals {
  public:
    TerminalSignals();
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // The descriptor to poll: readable when a signal is waiting.
    int descriptor() const { return fd_; }
    // The next waiting signal, if any.
    std::optional<int> take();

  private:
    int fd_ = -1;
    sigset_t oldMask_{};
};

// Wakes the frontend's loop from another thread (an eventfd).
class Wakeup {
  public:
    Wakeup();
    ~Wakeup();
    Wakeup(const Wakeup&) = delete;
    Wakeup& operator=(const Wakeup&) = delete;

    void notify();
    int descriptor() const { return fd_; }
    // Takes the wake-ups so far.
    void clear();

  private:
    int fd_ = -1;
};

}  // namespace quill::terminal
