// The window's wait for events: SDL's events, a wake-up from another thread (the console's
// picture listener) and the signals that end the window (SIGINT, SIGTERM: taken from a
// signalfd and handed on as SDL_QUIT, so a signal wakes the wait whichever thread the kernel
// gave it to; SDL's own handlers are off). Under X11 the wait is an epoll of the X connection,
// the wake-up's eventfd and the signals, with no time limit of its own, and SDL's event pump
// runs only when the connection has something to read (SDL's own wait runs its whole pump at
// every wake-up, some 50 µs of CPU), and at every wake-up within 10 ms for a second after an
// event (text from an input method may follow a key on another channel). Elsewhere it is
// SDL_WaitEventTimeout, woken by an event of its own, and it looks at the signals at least
// every 100 ms.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "frontend/common/signal_events.h"

namespace quill::window {

class EventWait {
  public:
    using Clock = std::chrono::steady_clock;

    // Raises std::runtime_error when it cannot wait for the descriptors.
    EventWait(SDL_Window* window, frontend::SignalEvents& signals);
    ~EventWait();
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

    using Handler = std::function<void(const SDL_Event&)>;
    // Sleeps until an event, a wake-up or a signal comes, or `until` passes (never without
    // it), then hands every waiting event to `handle`.
    void wait(std::optional<Clock::time_point> until, const Handler& handle);
    // Ends the wait that is going on, or the next one, at once. Safe from any thread.
    void wakeUp();

  private:
    void waitInSdl(std::optional<Clock::time_point> until, const Handler& handle);
    void waitOnX11(std::optional<Clock::time_point> until, const Handler& handle);
    void pump(const Handler& handle);
    void takeSignals(const Handler& handle);

    frontend::SignalEvents& signals_;
    frontend::Wakeup wakeup_;
    std::uint32_t wakeEvent_ = 0;  // SDL's event type of a wake-up without X11 (0: none)
    void* display_ = nullptr;      // X11's Display, when SDL's video driver is X11
    int epoll_ = -1;               // its connection, the wake-up and the signals
    Clock::time_point lastEvent_ = Clock::now();
};

}  // namespace quill::window
