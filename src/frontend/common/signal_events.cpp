#include "frontend/common/signal_events.h"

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

namespace quill::frontend {

namespace {

std::runtime_error failure(const char* what) {
    return std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

}  // namespace

SignalEvents::SignalEvents(std::initializer_list<int> signals) {
    sigemptyset(&set_);
    for (const int s : signals) sigaddset(&set_, s);
    pthread_sigmask(SIG_BLOCK, &set_, &oldMask_);
    fd_ = ::signalfd(-1, &set_, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd_ < 0) {
        pthread_sigmask(SIG_SETMASK, &oldMask_, nullptr);
        throw failure("cannot wait for signals");
    }
}

SignalEvents::~SignalEvents() {
    while (take()) {
    }
    ::close(fd_);
    pthread_sigmask(SIG_SETMASK, &oldMask_, nullptr);
}

std::optional<int> SignalEvents::take() {
    signalfd_siginfo info{};
    const ssize_t n = ::read(fd_, &info, sizeof info);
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
    static_cast<void>(::read(fd_, &count, sizeof count));
}

}  // namespace quill::frontend
