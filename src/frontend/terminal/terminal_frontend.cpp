#include "frontend/terminal/terminal_frontend.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "console/console_host.h"
#include "frontend/common/end_hold.h"
#include "frontend/common/key_mapping.h"
#include "frontend/common/look_schedule.h"
#include "frontend/common/picture_changes.h"
#include "frontend/render/cp437.h"
#include "frontend/terminal/key_parser.h"
#include "frontend/terminal/terminal_screen.h"

namespace quill::terminal {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kFramePeriod = std::chrono::microseconds(16667);
// How long a lone Esc waits for the rest of a sequence: the bytes of one key come together,
// even over a network, so this is far below a keystroke's time.
constexpr auto kEscapeWait = std::chrono::milliseconds(25);
// The cell size in pixels, then the device attributes: every terminal answers the second, so
// its answer ends the answers.
constexpr std::string_view kQuestions = "\x1b[16t\x1b[c";

class Frontend {
  public:
    Frontend(Console& console, const TerminalParts& parts)
        : console_(console),
          parts_(parts),
          screen_(parts.settings.colours, CellOptions{.blink = parts.settings.blink},
                  parts.session.size()) {}
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    ProgramEnd::Kind run();

  private:
    std::optional<Clock::time_point> nextWake() const;
    void waitUntil(std::optional<Clock::time_point> deadline);
    void readTerminal();
    void handle(const TerminalInput& input);
    void press(KeyPress key);
    void onSignal(int signal);
    void suspend();
    void look(Clock::time_point now);
    void write(const std::string& bytes);

    Console& console_;
    const TerminalParts& parts_;
    TerminalScreen screen_;
    KeyParser keys_;
    std::optional<Clock::time_point> escapeDeadline_;
    std::optional<CellPixels> cellPixels_;
    // The terminal blinks by itself (or shows no blink): only changes are looked for.
    frontend::LookSchedule looks_{Clock::now(), kFramePeriod,
                                  frontend::LookSchedule::Blink::ByTheDisplay};
    frontend::PictureChanges changes_{console_, [this] { parts_.wakeup.notify(); }};
    bool lookNeeded_ = false;  // the terminal's screen is to be written again
    bool closed_ = false;
    frontend::EndHold endHold_;
};

ProgramEnd::Kind Frontend::run() {
    write(std::string(kQuestions));
    for (;;) {
        waitUntil(nextWake());
        // Both are taken, whichever is set.
        const bool told = changes_.take();
        if (std::exchange(lookNeeded_, false) || told) looks_.pictureChanged();
        if (closed_) {
            hostSide(console_).powerOff();
            return ProgramEnd::Kind::PoweredOff;
        }
        const Clock::time_point now = Clock::now();
        const auto due = looks_.next();
        const auto image = screen_.heldImageDue();
        if ((due && now >= *due) || (image && now >= *image)) look(now);
        if (const auto end = endHold_.end(console_, [&] { look(now); })) return *end;
    }
}

// The next look (when the console has told of a change, or an image waits for its turn) or
// the end of a lone Esc's wait, whichever comes first.
std::optional<Clock::time_point> Frontend::nextWake() const {
    std::optional<Clock::time_point> wake;
    for (const auto& at : {looks_.next(), screen_.heldImageDue(), escapeDeadline_}) {
        if (at) wake = wake ? std::min(*wake, *at) : *at;
    }
    return wake;
}

void Frontend::waitUntil(std::optional<Clock::time_point> deadline) {
    std::array<pollfd, 3> fds{{{parts_.session.input(), POLLIN, 0},
                               {parts_.signals.descriptor(), POLLIN, 0},
                               {parts_.wakeup.descriptor(), POLLIN, 0}}};
    int timeout = -1;
    if (deadline) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
        timeout = static_cast<int>(std::max<std::int64_t>(0, left.count()));
    }
    if (::poll(fds.data(), fds.size(), timeout) < 0) return;  // EINTR: looked at again
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) readTerminal();
    if (fds[1].revents & POLLIN) {
        while (const auto signal = parts_.signals.take()) onSignal(*signal);
    }
    if (fds[2].revents & POLLIN) {
        parts_.wakeup.clear();
        if (parts_.bell)
            write(std::string(static_cast<std::size_t>(parts_.bell->takeBells()), '\a'));
    }
    if (escapeDeadline_ && Clock::now() >= *escapeDeadline_) {
        escapeDeadline_.reset();
        for (const TerminalInput& input : keys_.expire()) handle(input);
    }
}

void Frontend::readTerminal() {
    char buffer[4096];
    const ssize_t n = ::read(parts_.session.input(), buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {  // the terminal is gone
        closed_ = true;
        return;
    }
    for (const TerminalInput& input :
         keys_.feed(std::string_view(buffer, static_cast<std::size_t>(n))))
        handle(input);
    escapeDeadline_.reset();
    if (keys_.holding()) escapeDeadline_ = Clock::now() + kEscapeWait;
}

void Frontend::handle(const TerminalInput& input) {
    if (const auto* typed = std::get_if<TypedKey>(&input)) {
        const frontend::KeyAction action = frontend::keyAction(typed->key, typed->modifiers);
        // The window's own two commands (fullscreen, screenshot) mean nothing here.
        if (const auto* key = std::get_if<KeyPress>(&action)) press(*key);
    } else if (const auto* text = std::get_if<TypedText>(&input)) {
        for (const char c : render::utf8ToCp437(text->utf8))
            press(KeyPress::character(static_cast<std::uint8_t>(c)));
    } else if (const auto* size = std::get_if<CellSizeReport>(&input)) {
        if (size->width > 0 && size->height > 0)
            cellPixels_ = CellPixels{size->width, size->height};
    } else if (const auto* attributes = std::get_if<DeviceAttributes>(&input)) {
        if (attributes->sixel && parts_.settings.sixel && cellPixels_)
            screen_.useSixel(cellPixels_);
    } else if (std::holds_alternative<RedrawRequest>(input)) {
        screen_.redrawWhole();
        lookNeeded_ = true;
    }
}

void Frontend::press(KeyPress key) {
    if (!endHold_.tookKey()) hostSide(console_).press(key);
}

void Frontend::onSignal(int signal) {
    switch (signal) {
        case SIGWINCH:
            screen_.resize(parts_.session.size());
            lookNeeded_ = true;
            break;
        case SIGTSTP:
            suspend();
            break;
        default:  // SIGINT, SIGTERM, SIGHUP
            closed_ = true;
            break;
    }
}

// The terminal is given back and the process stops, as Ctrl+Z does to any program; once it
// is continued the terminal is taken again and drawn whole.
void Frontend::suspend() {
    parts_.session.leave();
    ::kill(::getpid(), SIGSTOP);
    parts_.session.enter();
    screen_.resize(parts_.session.size());
    lookNeeded_ = true;
}

// After a look the terminal looks again a frame on, or watches.
void Frontend::look(Clock::time_point now) {
    const DisplaySnapshot shown = hostSide(console_).snapshot();
    const std::string bytes = screen_.update(shown, now);
    write(bytes);
    looks_.looked(now, shown, !bytes.empty());
    looks_.watchWhenStill(hostSide(console_), shown);
}

void Frontend::write(const std::string& bytes) {
    if (!bytes.empty() && !parts_.session.write(bytes)) closed_ = true;
}

}  // namespace

ProgramEnd::Kind runTerminalFrontend(Console& console, const TerminalParts& parts) {
    return Frontend(console, parts).run();
}

}  // namespace quill::terminal
