#include "frontend/terminal/terminal_session.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

namespace quill::terminal {

namespace {

// Alternate screen (the shell's screen comes back at the end), no wrap at the right margin,
// cursor hidden.
constexpr std::string_view kEnter = "\x1b[?1049h\x1b[?7l\x1b[?25l";
// Colours and cursor shape back to the terminal's own, cursor shown, wrap on, the shell's screen.
constexpr std::string_view kLeave = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?7h\x1b[?1049l";

constexpr std::array kFatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// What putting the terminal back needs, where a signal handler can reach it: the one piece of
// state of the frontend outside its objects, since a handler has no other way in. Only
// async-signal-safe calls touch it from there.
struct Restore {
    volatile sig_atomic_t taken = 0;
    int output = -1;
    termios saved{};
    int stderrCopy = -1;  // the real standard error while it is held
    int held = -1;        // the memory file that holds it
    std::array<struct sigaction, kFatalSignals.size()> previous{};
};
Restore gRestore;

void writeAll(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
}

// Standard error back, and what it held written to it.
void releaseStderr() {
    if (gRestore.stderrCopy < 0) return;
    ::dup2(gRestore.stderrCopy, STDERR_FILENO);
    char buffer[4096];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(gRestore.held, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        writeAll(STDERR_FILENO, buffer, static_cast<std::size_t>(n));
        at += n;
    }
    // Empty again; standard error shares the held file's offset, so it writes from the start.
    static_cast<void>(::ftruncate(gRestore.held, 0));
    ::lseek(gRestore.held, 0, SEEK_SET);
}

void holdStderr() {
    if (gRestore.held < 0) return;
    ::dup2(gRestore.held, STDERR_FILENO);
}

// Async-signal-safe: the terminal as it was.
void putBack() {
    if (!gRestore.taken) return;
    gRestore.taken = 0;
    writeAll(gRestore.output, kLeave.data(), kLeave.size());
    ::tcsetattr(gRestore.output, TCSAFLUSH, &gRestore.saved);
    releaseStderr();
}

void onFatalSignal(int signal) {
    putBack();
    // The handler was installed once (SA_RESETHAND): the signal now does what it did before.
    ::raise(signal);
}

termios rawMode(termios mode) {
    mode.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    mode.c_cflag |= CS8;
    mode.c_cc[VQUIT] = _POSIX_VDISABLE;
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    return mode;
}

void take() {
    const termios raw = rawMode(gRestore.saved);
    ::tcsetattr(gRestore.output, TCSAFLUSH, &raw);
    holdStderr();
    gRestore.taken = 1;
    writeAll(gRestore.output, kEnter.data(), kEnter.size());
}

}  // namespace

TerminalSession::TerminalSession(int input, int output) : input_(input), output_(output) {
    if (!::isatty(input) || !::isatty(output)) {
        throw std::runtime_error("--terminal needs a terminal on standard input and output");
    }
    if (gRestore.output >= 0) throw std::logic_error("one terminal session at a time");
    if (::tcgetattr(output, &gRestore.saved) != 0) {
        throw std::runtime_error(std::string("cannot read the terminal's mode: ") +
                                 std::strerror(errno));
    }
    gRestore.output = output;
    if (::isatty(STDERR_FILENO)) {
        gRestore.held = ::memfd_create("quillomatic-stderr", MFD_CLOEXEC);
        if (gRestore.held >= 0) gRestore.stderrCopy = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        if (gRestore.stderrCopy < 0 && gRestore.held >= 0) {
            ::close(gRestore.held);
            gRestore.held = -1;
        }
    }
    struct sigaction fatal {};
    fatal.sa_handler = onFatalSignal;
    fatal.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
    sigemptyset(&fatal.sa_mask);
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        ::sigaction(kFatalSignals[i], &fatal, &gRestore.previous[i]);
    take();
}

TerminalSession::~TerminalSession() {
    putBack();
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        ::sigaction(kFatalSignals[i], &gRestore.previous[i], nullptr);
    if (gRestore.held >= 0) ::close(gRestore.held);
    if (gRestore.stderrCopy >= 0) ::close(gRestore.stderrCopy);
    gRestore = Restore{};
}

void TerminalSession::leave() {
    putBack();
}

void TerminalSession::enter() {
    if (!gRestore.taken) take();
}

TerminalSize TerminalSession::size() const {
    winsize size{};
    if (::ioctl(output_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
        return kSmallestTerminal;
    }
    return {size.ws_col, size.ws_row};
}

bool TerminalSession::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(output_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace quill::terminal
