// The window's wait for events. SDL's own timed wait takes SDL's whole event pump at every
// wake-up (some 50 µs of CPU under X11), which at a display refresh's rate is a good part of
// an idle window's cost. Under X11 this waits instead on the X connection itself (poll) and
// runs SDL's pump only when the connection has something to read, and at the first wake-up
// 100 ms after the last pump (so at least every 200 ms: SDL still turns a SIGTERM into a
// quit), and at every wake-up for a second after an event
// (text from an input method may follow a key on another channel). Elsewhere it is
// SDL_WaitEventTimeout.
#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>

namespace quill::window {

class EventWait {
  public:
    explicit EventWait(SDL_Window* window);

    using Handler = std::function<void(const SDL_Event&)>;
    // Sleeps until an event comes or `timeout` passes, then hands every waiting event to
    // `handle`.
    void wait(std::chrono::milliseconds timeout, const Handler& handle);

  private:
    using Clock = std::chrono::steady_clock;
    void waitInSdl(std::chrono::milliseconds timeout, const Handler& handle);
    void pump(const Handler& handle);

    void* display_ = nullptr;  // X11's Display, when SDL's video driver is X11
    Clock::time_point lastEvent_ = Clock::now();
    Clock::time_point lastPump_ = Clock::now();
};

}  // namespace quill::window
