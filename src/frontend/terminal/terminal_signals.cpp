/*
 * Makes signals and wake-ups from other threads readable as descriptors, so that one loop can poll
 * for both. Both descriptors are non-blocking: taking or clearing when nothing waits returns at
 * once.
 */
#include "frontend/terminal/terminal_signals.h"

#include <errno.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace quill::terminal {

namespace {

sigset_t handledSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGWINCH}) sigaddset(&set, s);
    return set;
}

std::runtime_error failure(const char* what) {
    return std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

}  // namespace

TerminalSignals::TerminalSignals() {
    const sigset_t set = handledSignals();
    pthread_sigmask(SIG_BLOCK, &set, &oldMask_);
    // The signals are already blocked here; an unblocked one would be delivered in the usual way
    // instead of waiting to be read.
    fd_ = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd_ < 0) {
        pthread_sigmask(SIG_SETMASK, &oldMask_, nullptr);
        throw failure("cannot wait for signals");
    }
}

TerminalSignals::~TerminalSignals() {
    ::close(fd_);
    pthread_sigmask(SIG_SETMASK, &oldMask_, nullptr);
}

std::optional<int> TerminalSignals::take() {
    signalfd_siginfo info{};
    const ssize_t n = ::read(fd_, &info, sizeof info);
    // With no signal waiting the read gives -1, which is no error here.
    if (n != static_cast<ssize_t>(sizeof info)) return std::nullopt;
    return static_cast<int>(info.ssi_signo);
}

Wakeup::Wakeup() {
    fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (fd_ < 0) throw failure("cannot make a wake-up event");
}

Wakeup::~Wakeup() {
    ::close(fd_);
}

void Wakeup::notify() {
    const std::uint64_t one = 1;
    static_cast<void>(::write(fd_, &one, sizeof one));
}

void Wakeup::clear() {
    std::uint64_t count = 0;
    // One read returns the whole count and resets it to zero, so three notifies before it make a
    // single wake-up.
    static_cast<void>(::read(fd_, &count, sizeof count));
}

}  // namespace quill::terminal
