#include "frontend/sdl/event_wait.h"

#include <SDL_syswm.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#if defined(QUIL_WAIT_ON_X11)
#include <X11/Xlib.h>
#endif

namespace quill::window {

namespace {

// How long after an event SDL's pump runs at every wake-up, and how often it wakes then.
constexpr auto kBusySpell = std::chrono::seconds(1);
constexpr auto kBusyWake = std::chrono::milliseconds(10);
// Without X11: how often SDL's wait wakes to look at the signals.
constexpr auto kSignalLook = std::chrono::milliseconds(100);

// Milliseconds from now to `until`, rounded up so a wait never ends early, at most `longest`
// (-1: no limit).
int millisecondsTo(std::optional<EventWait::Clock::time_point> until,
                   std::optional<std::chrono::milliseconds> longest) {
    std::optional<std::chrono::milliseconds> wait = longest;
    if (until) {
        const auto left =
            std::max(std::chrono::ceil<std::chrono::milliseconds>(*until - EventWait::Clock::now()),
                     std::chrono::milliseconds(0));
        wait = wait ? std::min(*wait, left) : left;
    }
    return wait ? static_cast<int>(wait->count()) : -1;
}

}  // namespace

EventWait::EventWait(SDL_Window* window, frontend::SignalEvents& signals) : signals_(signals) {
#if defined(QUIL_WAIT_ON_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        display_ = info.info.x11.display;
        // One epoll set for the life of the window: a wait then costs the kernel less than a
        // poll() of the three descriptors each time.
        epoll_ = epoll_create1(EPOLL_CLOEXEC);
        for (const int fd : {ConnectionNumber(info.info.x11.display), wakeup_.descriptor(),
                             signals_.descriptor()}) {
            epoll_event watched{};
            watched.events = EPOLLIN;
            watched.data.fd = fd;
            if (epoll_ < 0 || epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &watched) != 0) {
                if (epoll_ >= 0) ::close(epoll_);
                throw std::runtime_error("cannot wait for the window's events");
            }
        }
    }
#else
    (void)window;
#endif
    if (!display_) {
        const std::uint32_t registered = SDL_RegisterEvents(1);
        if (registered != static_cast<std::uint32_t>(-1)) wakeEvent_ = registered;
    }
}

EventWait::~EventWait() {
    if (epoll_ >= 0) ::close(epoll_);
}

void EventWait::wakeUp() {
    if (display_) {
        wakeup_.notify();
    } else if (wakeEvent_ != 0) {
        SDL_Event event{};
        event.type = wakeEvent_;
        SDL_PushEvent(&event);
    }
}

void EventWait::wait(std::optional<Clock::time_point> until, const Handler& handle) {
    if (display_) {
        waitOnX11(until, handle);
    } else {
        waitInSdl(until, handle);
        takeSignals(handle);
    }
}

void EventWait::takeSignals(const Handler& handle) {
    while (signals_.take()) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        handle(quit);
    }
}

void EventWait::pump(const Handler& handle) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (wakeEvent_ != 0 && event.type == wakeEvent_) continue;
        lastEvent_ = Clock::now();
        handle(event);
    }
}

void EventWait::waitInSdl(std::optional<Clock::time_point> until, const Handler& handle) {
    const bool busy = Clock::now() - lastEvent_ < kBusySpell;
    SDL_WaitEventTimeout(nullptr, millisecondsTo(until, busy ? kBusyWake : kSignalLook));
    pump(handle);
}

void EventWait::waitOnX11(std::optional<Clock::time_point> until, const Handler& handle) {
#if defined(QUIL_WAIT_ON_X11)
    auto* display = static_cast<Display*>(display_);
    const bool busy = Clock::now() - lastEvent_ < kBusySpell;
    // Events Xlib has read already (while a present waited for the server, say) are not seen
    // by poll.
    bool ready = XEventsQueued(display, QueuedAlready) > 0;
    if (!ready) {
        // SDL writes out its own requests (and the window's pictures go on a connection of
        // their own), so nothing waits to be flushed here.
        std::array<epoll_event, 3> events{};
        const int timeout = millisecondsTo(until, busy ? std::optional(kBusyWake) : std::nullopt);
        // Interrupted by a signal that is not one of the window's: looked at again by the caller.
        const int n = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), timeout);
        for (int i = 0; i < n; ++i) {
            const int fd = events[static_cast<std::size_t>(i)].data.fd;
            if (fd == wakeup_.descriptor()) {
                wakeup_.clear();
            } else if (fd == signals_.descriptor()) {
                takeSignals(handle);
            } else {
                ready = true;
            }
        }
    }
    if (ready || busy) pump(handle);
#else
    (void)until;
    (void)handle;
#endif
}

}  // namespace quill::window
