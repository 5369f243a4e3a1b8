#include "console/host/host_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace quill {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

constexpr mode_t kPrinterFileMode = 0644;

PrinterStatus writeFailure(int error) {
    return (error == ENOSPC || error == EDQUOT || error == EFBIG) ? PrinterStatus::OutOfPaper
                                                                  : PrinterStatus::Fault;
}

// Waits at most `limit` until a descriptor is ready for `events`; false when it is not.
bool readyWithin(int fd, short events, milliseconds limit) {
    pollfd watched{fd, events, 0};
    for (;;) {
        const int n = ::poll(&watched, 1, static_cast<int>(limit.count()));
        if (n < 0 && errno == EINTR) continue;
        return n > 0;
    }
}

enum class ChildState : std::uint8_t { Running, Succeeded, Failed };

// Collects a child that has ended: it failed when it ended by a signal or with a status other
// than 0. One that cannot be collected any more counts as a success (nothing is known of it).
ChildState childState(pid_t child) {
    int status = 0;
    pid_t result = 0;
    do {
        result = ::waitpid(child, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == 0) return ChildState::Running;
    if (result < 0) return ChildState::Succeeded;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildState::Succeeded
                                                         : ChildState::Failed;
}

// Gives a child at most `limit` to end and collects it. Without a process descriptor (an old
// kernel) the child is not waited for.
ChildState stateWithin(pid_t child, milliseconds limit) {
#ifdef SYS_pidfd_open
    const int process = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
#else
    const int process = -1;  // a host without process descriptors (the browser's)
#endif
    if (process >= 0) {
        readyWithin(process, POLLIN, limit);
        ::close(process);
    }
    return childState(child);
}

// Writes everything to a non-blocking descriptor, waiting at most `answerTime` each time the
// printer takes nothing. SIGPIPE of a pipe whose reader has gone is held back for this thread
// and taken away afterwards, so a printer command that ends early is a fault, not the
// program's end.
PrinterStatus writeBytes(int fd, std::string_view bytes, milliseconds answerTime) {
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    PrinterStatus status = PrinterStatus::Ready;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (readyWithin(fd, POLLOUT, answerTime)) continue;
            status = PrinterStatus::NotAnswering;
            break;
        }
        if (n <= 0) {
            status = n < 0 ? writeFailure(errno) : PrinterStatus::Fault;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    const timespec noWait{0, 0};
    while (sigtimedwait(&pipeSignal, nullptr, &noWait) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return status;
}

// A file or device, opened at the first line of a job and closed at its end. Opened without
// blocking, so a pipe without a reader is a printer that does not answer.
class FilePrinter final : public PrinterSink {
  public:
    FilePrinter(fs::path path, milliseconds answerTime)
        : path_(std::move(path)), answerTime_(answerTime) {}
    ~FilePrinter() override { finish(); }

    PrinterStatus send(std::string_view bytes) override {
        if (fd_ < 0)
            fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC,
                         kPrinterFileMode);
        if (fd_ < 0) return PrinterStatus::NotAnswering;
        return writeBytes(fd_, bytes, answerTime_);
    }
    PrinterStatus finish() override {
        PrinterStatus status = PrinterStatus::Ready;
        if (fd_ >= 0 && ::close(fd_) != 0 && errno != EINTR) status = writeFailure(errno);
        fd_ = -1;
        return status;
    }

  private:
    fs::path path_;
    milliseconds answerTime_;
    int fd_ = -1;
};

// A command reading the job on its standard input; started at the first line of a job, its
// input closed and the command awaited (for at most the answer time) at the job's end. A
// command that ends with an error then (as `lpr` for a printer it does not know) is a Fault;
// one that is still running is collected once it has ended. The command of a job that failed
// (it ended early, or stopped taking bytes) is ended with SIGTERM.
class CommandPrinter final : public PrinterSink {
  public:
    CommandPrinter(std::vector<std::string> arguments, milliseconds answerTime)
        : arguments_(std::move(arguments)), answerTime_(answerTime) {}
    ~CommandPrinter() override { finish(); }

    PrinterStatus send(std::string_view bytes) override {
        if (fd_ < 0 && !start()) return PrinterStatus::NotAnswering;
        const PrinterStatus status = writeBytes(fd_, bytes, answerTime_);
        if (status != PrinterStatus::Ready) jobFailed_ = true;
        return status;
    }
    PrinterStatus finish() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        PrinterStatus status = PrinterStatus::Ready;
        // A job that failed is abandoned, and so is its command (one that stopped taking
        // bytes would otherwise stay on, waiting for ever); its failure was told already.
        if (child_ > 0 && jobFailed_) ::kill(child_, SIGTERM);
        if (child_ > 0) {
            const ChildState state = stateWithin(child_, answerTime_);
            if (state == ChildState::Running) stillRunning_.push_back(child_);
            if (state == ChildState::Failed && !jobFailed_) status = PrinterStatus::Fault;
        }
        jobFailed_ = false;
        child_ = -1;
        std::erase_if(stillRunning_, [](pid_t c) { return childState(c) != ChildState::Running; });
        return status;
    }

  private:
    bool start() {
        if (arguments_.empty()) return false;
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
        std::vector<char*> argv;
        for (auto& a : arguments_) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The command starts with no signal blocked: a frontend that takes its signals from a
        // signalfd blocks them in every thread, and a blocked mask outlives exec (the SIGTERM
        // that abandons a failed job would not end the command).
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        const int failed =
            posix_spawnp(&child_, argv[0], &actions, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[0]);
        if (failed != 0) {
            ::close(ends[1]);
            child_ = -1;
            return false;
        }
        // Only this end is non-blocking: the command's input stays an ordinary one.
        ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
        fd_ = ends[1];
        return true;
    }

    std::vector<std::string> arguments_;
    milliseconds answerTime_;
    pid_t child_ = -1;
    int fd_ = -1;
    bool jobFailed_ = false;
    std::vector<pid_t> stillRunning_;
};

std::vector<std::string> splitAtBlanks(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

}  // namespace

std::unique_ptr<PrinterSink> makeHostPrinter(std::string_view setting,
                                             const fs::path& workingDirectory,
                                             milliseconds answerTime) {
    if (setting.empty())
        return std::make_unique<FilePrinter>(workingDirectory / kDefaultPrinterFile, answerTime);
    if (setting.front() == '|')
        return std::make_unique<CommandPrinter>(splitAtBlanks(setting.substr(1)), answerTime);
    const fs::path path(setting);
    return std::make_unique<FilePrinter>(path.is_absolute() ? path : workingDirectory / path,
                                         answerTime);
}

}  // namespace quill
