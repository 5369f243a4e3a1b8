// Helpers of the console tests: a scratch directory for a drive, an error handler that
// records every code and lets the program go on, and a real clock that the test moves.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console.h"
#include "frontend/headless/headless_machine.h"

namespace quill::testing_support {

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names of the files in a directory (hidden ones too), sorted.
inline std::vector<std::string> namesIn(const std::filesystem::path& directory) {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(directory))
        found.push_back(e.path().filename());
    std::sort(found.begin(), found.end());
    return found;
}

// A fresh directory under the system's temporary directory, removed with its files at the end.
class ScratchDirectory {
  public:
    ScratchDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quill-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void write(const std::string& name, const std::string& bytes) const {
        writeFile(path_ / name, bytes);
    }
    std::string read(const std::string& name) const { return readFile(path_ / name); }
    // The names of the files in the directory, sorted.
    std::vector<std::string> names() const { return namesIn(path_); }

  private:
    std::filesystem::path path_;
};

// While it lives, no file of this process may grow beyond `bytes`: a write past the limit
// fails with EFBIG (as on a full disk) instead of raising SIGXFSZ.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) : oldSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
        if (::getrlimit(RLIMIT_FSIZE, &before_) != 0) return;
        rlimit limited = before_;
        limited.rlim_cur = std::min<rlim_t>(bytes, before_.rlim_max);
        active_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        if (active_) ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return active_; }

  private:
    rlimit before_{};
    bool active_ = false;
    void (*oldSignal_)(int);
};

// A headless setup whose drive C: is the directory.
inline HeadlessSetup driveC(const std::filesystem::path& directory) {
    HeadlessSetup setup;
    setup.drives = DriveMap{};
    setup.drives.map('C', directory);
    return setup;
}

// A real (not virtual) clock that moves only when the test, or a test's wait port, moves it.
struct ManualClock final : TimeSource {
    double seconds = 0;
    double now() const override { return seconds; }
    bool isVirtual() const override { return false; }
};

// Puts in force a handler that records each error and abandons the failed operation.
inline void recordErrors(Console& c, std::vector<ErrorCode>& errors) {
    c.control().setErrorHandler([&errors](ErrorCode code, Place) {
        errors.push_back(code);
        return ErrorAnswer::Next;
    });
}

}  // namespace quill::testing_support
