#include "frontend/sdl/window_frontend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <variant>

#include "console/console_host.h"
#include "frontend/common/end_hold.h"
#include "frontend/common/look_schedule.h"
#include "frontend/common/picture_changes.h"
#include "frontend/common/shown_frame.h"
#include "frontend/common/shown_picture.h"
#include "frontend/render/renderer.h"
#include "frontend/sdl/capture_folder.h"
#include "frontend/sdl/event_wait.h"
#include "frontend/sdl/sdl_keys.h"

namespace quill::window {

using namespace quill::frontend;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kTitle = kWindowTitle;
constexpr auto kTitleMessageTime = std::chrono::seconds(4);
constexpr const char* kCaptureFolder = "capture";

class Frontend {
  public:
    Frontend(Console& console, WindowView& view, frontend::SignalEvents& signals, TimingLog* timing)
        : console_(console),
          view_(view),
          events_(view.sdlWindow(), signals),
          timing_(timing),
          looks_(start_, std::chrono::duration_cast<Clock::duration>(
                             std::chrono::duration<double>(1.0 / view.refreshRate()))) {}
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    ProgramEnd::Kind run();

  private:
    std::optional<Clock::time_point> nextWake() const;
    void handle(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key);
    void handleText(const char* utf8);
    void command(FrontendCommand command);
    void drawFrame(Clock::time_point now);
    void logPresent(bool newPicture, Clock::time_point lookedAt);
    void screenshot();
    void showTitle(const std::string& text, Clock::time_point now);
    void expireTitleMessage(Clock::time_point now);

    Console& console_;
    WindowView& view_;
    Clock::time_point start_ = Clock::now();
    EventWait events_;
    TimingLog* timing_;
    CaptureFolder captures_{kCaptureFolder};
    LookSchedule looks_;
    PictureChanges changes_{console_, [this] { events_.wakeUp(); }};
    ShownFrame shown_;
    bool redrawNeeded_ = false;
    bool closed_ = false;
    EndHold endHold_;
    std::optional<Clock::time_point> titleMessageUntil_;
};

ProgramEnd::Kind Frontend::run() {
    for (;;) {
        const std::optional<Clock::time_point> wake = nextWake();
        if (timing_) timing_->beforeSleep(wake);
        events_.wait(wake, [this](const SDL_Event& event) { handle(event); });
        if (timing_) timing_->tick();
        if (changes_.take()) looks_.pictureChanged();
        if (closed_) {
            hostSide(console_).powerOff();
            return ProgramEnd::Kind::PoweredOff;
        }
        const Clock::time_point now = Clock::now();
        const auto look = looks_.next();
        if (redrawNeeded_ || (look && now >= *look)) drawFrame(now);
        expireTitleMessage(now);
        // After a fatal error the report stays, the window's title saying so, until a key.
        const auto end = endHold_.end(console_, [&] {
            looks_.pictureChanged();
            drawFrame(now);
            view_.setTitle(std::string(kTitle) + " - ended: press a key");
        });
        if (end) return *end;
    }
}

// The next look or the title's message to take away, whichever comes first.
std::optional<Clock::time_point> Frontend::nextWake() const {
    const std::optional<Clock::time_point> look = looks_.next();
    if (!look || !titleMessageUntil_) return look ? look : titleMessageUntil_;
    return std::min(*look, *titleMessageUntil_);
}

void Frontend::handle(const SDL_Event& event) {
    if (timing_ && (event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT)) timing_->key();
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_KEYDOWN:
            handleKey(event.key);
            break;
        case SDL_TEXTINPUT:
            handleText(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                redrawNeeded_ = true;
            }
            break;
        default:
            break;
    }
}

void Frontend::handleKey(const SDL_KeyboardEvent& key) {
    const auto hostKey = hostKeyOf(key.keysym);
    if (!hostKey) return;
    const KeyAction action = keyAction(*hostKey, modifiersOf(key.keysym.mod));
    if (const auto* command = std::get_if<FrontendCommand>(&action)) {
        if (!key.repeat) this->command(*command);
    } else if (const auto* press = std::get_if<KeyPress>(&action)) {
        if (!endHold_.tookKey()) hostSide(console_).press(*press);
    }
}

void Frontend::handleText(const char* utf8) {
    if (endHold_.tookKey()) return;
    for (const char c : render::utf8ToCp437(utf8)) {
        hostSide(console_).press(KeyPress::character(static_cast<std::uint8_t>(c)));
    }
}

void Frontend::command(FrontendCommand command) {
    switch (command) {
        case FrontendCommand::ToggleFullscreen:
            view_.toggleFullscreen();
            break;
        case FrontendCommand::Screenshot:
            screenshot();
            break;
    }
}

// A look: the console's snapshot, unless the window watches and has not been told of a change
// (then the picture shown, in the blink phases of now). After it the window looks again a frame
// on, or watches.
void Frontend::drawFrame(Clock::time_point now) {
    const bool first = shown_.empty();
    const ShownFrame::Update update =
        shown_.look(hostSide(console_), render::blinkPhaseAt(now - start_), looks_.wantsPicture());
    if (update.drawn) {
        view_.show(shown_.frame(), first || redrawNeeded_, update.rows);
        logPresent(true, now);
    } else if (redrawNeeded_) {
        view_.redraw();
        logPresent(false, now);
    }
    redrawNeeded_ = false;
    looks_.looked(now, shown_.picture().snapshot, update.pictureChanged);
    looks_.watchWhenStill(hostSide(console_), shown_.picture().snapshot);
}

void Frontend::logPresent(bool newPicture, Clock::time_point lookedAt) {
    if (!timing_) return;
    timing_->present(
        shown_.frame().width, shown_.frame().height, newPicture,
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - lookedAt));
}

// The picture as it is now (the frame is brought up to date first), never drawn on screen.
void Frontend::screenshot() {
    const Clock::time_point now = Clock::now();
    looks_.pictureChanged();
    drawFrame(now);
    try {
        const std::string path = captures_.save(shown_.frame()).string();
        std::fprintf(stderr, "quillomatic: screenshot %s\n", path.c_str());
        showTitle(std::string(kTitle) + " - screenshot " + path, now);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillomatic: screenshot failed: %s\n", e.what());
        showTitle(std::string(kTitle) + " - screenshot failed", now);
    }
}

void Frontend::showTitle(const std::string& text, Clock::time_point now) {
    view_.setTitle(text);
    titleMessageUntil_ = now + kTitleMessageTime;
}

void Frontend::expireTitleMessage(Clock::time_point now) {
    if (!titleMessageUntil_ || now < *titleMessageUntil_) return;
    titleMessageUntil_.reset();
    view_.setTitle(endHold_.holding() ? std::string(kTitle) + " - ended: press a key" : kTitle);
}

}  // namespace

ProgramEnd::Kind runWindowFrontend(Console& console, WindowView& view,
                                   frontend::SignalEvents& signals, TimingLog* timing) {
    return Frontend(console, view, signals, timing).run();
}

}  // namespace quill::window
