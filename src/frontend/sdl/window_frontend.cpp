#include "frontend/sdl/window_frontend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <variant>

#include "console/console_host.h"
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
// How long the window keeps looking at every refresh after a change or a key, and how often
// it looks after that.
constexpr auto kActiveSpell = std::chrono::seconds(1);
constexpr auto kQuietLookInterval = std::chrono::milliseconds(50);
// How soon after a key the window looks: the program has then usually shown the key's
// effect, which is presented at once instead of a whole refresh later.
constexpr auto kLookAfterKey = std::chrono::milliseconds(2);

class Frontend {
  public:
    Frontend(Console& console, WindowView& view, TimingLog* timing)
        : console_(console),
          view_(view),
          timing_(timing),
          period_(std::chrono::duration_cast<Clock::duration>(
              std::chrono::duration<double>(1.0 / view.refreshRate()))) {}

    ProgramEnd::Kind run();

  private:
    void waitForEvents(Clock::time_point deadline);
    void handle(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key);
    void handleText(const char* utf8);
    void command(FrontendCommand command);
    void drawFrame(Clock::time_point now);
    void logPresent(bool newPicture, Clock::time_point lookedAt);
    void screenshot();
    void showTitle(const std::string& text, Clock::time_point now);
    void expireTitleMessage(Clock::time_point now);
    Clock::time_point nextLook(Clock::time_point last, Clock::time_point now) const;
    std::optional<ProgramEnd::Kind> programEnd(Clock::time_point now);

    Console& console_;
    WindowView& view_;
    EventWait events_{view_.sdlWindow()};
    TimingLog* timing_;
    CaptureFolder captures_{kCaptureFolder};
    Clock::duration period_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastActivity_ = start_;  // the last key or change of the picture
    std::optional<ShownPicture> shown_;
    render::Frame frame_;
    bool redrawNeeded_ = false;
    bool nextFrameSoon_ = false;
    bool closed_ = false;
    bool keyAfterEnd_ = false;
    bool holdingEnd_ = false;
    std::optional<Clock::time_point> titleMessageUntil_;
};

ProgramEnd::Kind Frontend::run() {
    Clock::time_point nextFrame = Clock::now();
    for (;;) {
        waitForEvents(nextFrame);
        if (timing_) timing_->tick();
        if (nextFrameSoon_) {  // a key: its effect is looked for at once
            nextFrame = std::min(nextFrame, Clock::now() + kLookAfterKey);
            nextFrameSoon_ = false;
        }
        if (closed_) {
            hostSide(console_).powerOff();
            return ProgramEnd::Kind::PoweredOff;
        }
        const Clock::time_point now = Clock::now();
        if (now >= nextFrame) {
            drawFrame(now);
            expireTitleMessage(now);
            nextFrame = nextLook(nextFrame, now);
        }
        if (const auto end = programEnd(now)) return *end;
    }
}

// While the picture changes, or keys come, the snapshot is looked at once per display
// refresh. After a quiet spell the window looks less often, and exactly when a blink phase
// that shows changes; a key brings the full rate back at once.
Clock::time_point Frontend::nextLook(Clock::time_point last, Clock::time_point now) const {
    if (now - lastActivity_ < kActiveSpell) {
        const Clock::time_point next = last + period_;
        return next > now ? next : now + period_;  // fell behind: no catching up
    }
    Clock::time_point next = now + kQuietLookInterval;
    if (shown_ && blinkShows(shown_->snapshot)) {
        next = std::min(next, start_ + nextBlinkChange(now - start_));
    }
    return next;
}

// Sleeps until an event comes or the deadline passes, then takes every waiting event.
void Frontend::waitForEvents(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    events_.wait(std::max(left, std::chrono::milliseconds(0)),
                 [this](const SDL_Event& event) { handle(event); });
}

void Frontend::handle(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT) {
        lastActivity_ = Clock::now();
        nextFrameSoon_ = true;
        if (timing_) timing_->key();
    }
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
        if (holdingEnd_)
            keyAfterEnd_ = true;
        else
            hostSide(console_).press(*press);
    }
}

void Frontend::handleText(const char* utf8) {
    if (holdingEnd_) {
        keyAfterEnd_ = true;
        return;
    }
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

void Frontend::drawFrame(Clock::time_point now) {
    ShownPicture picture{hostSide(console_).snapshot(), {}};
    picture.options = shownPhases(picture.snapshot, render::blinkPhaseAt(now - start_));
    if (shown_ && samePicture(*shown_, picture)) {
        if (redrawNeeded_) {
            view_.redraw();
            logPresent(false, now);
        }
    } else {
        // A blink phase flipping is no activity: the window then looks only when it flips.
        const bool onlyBlinked =
            shown_ && samePicture(*shown_, ShownPicture{picture.snapshot, shown_->options});
        // In the graphics modes only the scan lines whose memory changed are drawn again.
        const auto rows = shown_ ? changedScanLines(*shown_, picture) : std::nullopt;
        if (rows) {
            render::renderDisplayRows(picture.snapshot, picture.options, *rows, frame_);
        } else {
            frame_ = render::renderDisplay(picture.snapshot, picture.options);
        }
        view_.show(frame_, redrawNeeded_, rows);
        logPresent(true, now);
        shown_ = std::move(picture);
        if (!onlyBlinked) lastActivity_ = now;
    }
    redrawNeeded_ = false;
}

void Frontend::logPresent(bool newPicture, Clock::time_point lookedAt) {
    if (!timing_) return;
    timing_->present(
        frame_.width, frame_.height, newPicture,
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - lookedAt));
}

// The picture as it is now (the frame is brought up to date first), never drawn on screen.
void Frontend::screenshot() {
    const Clock::time_point now = Clock::now();
    drawFrame(now);
    try {
        const std::string path = captures_.save(frame_).string();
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
    view_.setTitle(holdingEnd_ ? std::string(kTitle) + " - ended: press a key" : kTitle);
}

// A program that ended normally or started another program closes the window; after a fatal
// error the last screen (with the error report) stays until a key is pressed.
std::optional<ProgramEnd::Kind> Frontend::programEnd(Clock::time_point now) {
    if (!hostSide(console_).ended()) return std::nullopt;
    const ProgramEnd::Kind kind = hostSide(console_).endKind();
    if (kind != ProgramEnd::Kind::FatalError) return kind;
    if (!holdingEnd_) {
        holdingEnd_ = true;
        drawFrame(now);
        view_.setTitle(std::string(kTitle) + " - ended: press a key");
    }
    if (keyAfterEnd_) return kind;
    return std::nullopt;
}

}  // namespace

ProgramEnd::Kind runWindowFrontend(Console& console, WindowView& view, TimingLog* timing) {
    return Frontend(console, view, timing).run();
}

}  // namespace quill::window
