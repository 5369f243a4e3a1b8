#include "frontend/sdl/event_wait.h"

#include <SDL_syswm.h>

#include <algorithm>

#if defined(QUIL_WAIT_ON_X11)
#include <X11/Xlib.h>
#include <poll.h>
#endif

namespace quill::window {

namespace {

// How long after an event SDL's own wait is used, and the time after a pump when the next is due.
constexpr auto kBusySpell = std::chrono::seconds(1);
constexpr auto kLongestUnpumped = std::chrono::milliseconds(100);

}  // namespace

EventWait::EventWait(SDL_Window* window) {
#if defined(QUIL_WAIT_ON_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        display_ = info.info.x11.display;
    }
#else
    (void)window;
#endif
}

void EventWait::waitInSdl(std::chrono::milliseconds timeout, const Handler& handle) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(timeout.count()))) {
        handle(event);
        lastEvent_ = Clock::now();
        while (SDL_PollEvent(&event)) handle(event);
    }
    lastPump_ = Clock::now();
}

void EventWait::pump(const Handler& handle) {
    lastPump_ = Clock::now();
    SDL_Event event;
    bool any = false;
    while (SDL_PollEvent(&event)) {
        handle(event);
        any = true;
    }
    if (any) lastEvent_ = Clock::now();
}

void EventWait::wait(std::chrono::milliseconds timeout, const Handler& handle) {
    const Clock::time_point now = Clock::now();
    if (!display_ || now - lastEvent_ < kBusySpell) {
        waitInSdl(timeout, handle);
        return;
    }
#if defined(QUIL_WAIT_ON_X11)
    auto* display = static_cast<Display*>(display_);
    // Events Xlib has read already (while a present waited for the server, say) are not
    // seen by poll.
    bool ready = XEventsQueued(display, QueuedAlready) > 0;
    if (!ready) {
        XFlush(display);
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        // A pump that is due waits for the next wake-up (the window's next look), so that it
        // takes no wake-up of its own.
        const auto wait = std::clamp(timeout, std::chrono::milliseconds(0),
                                     std::chrono::milliseconds(kLongestUnpumped));
        // Readable, or interrupted by a signal (which SDL's pump turns into a quit).
        ready = poll(&connection, 1, static_cast<int>(wait.count())) != 0;
    }
    if (ready || Clock::now() - lastPump_ >= kLongestUnpumped) pump(handle);
#else
    (void)handle;
#endif
}

}  // namespace quill::window
