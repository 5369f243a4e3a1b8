// Starting a program in place of this one on a POSIX host. The console asks canStart and
// records the program with startAfterEnd; the frontend, once it has shut down, calls
// replaceProcess with the recorded path.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>

#include "console/program_starter.h"

namespace quill {

class HostProgramStarter final : public ProgramStarter {
  public:
    // A regular file with an execute permission that starts with an ELF header or "#!".
    bool canStart(const std::filesystem::path& program) const override;
    void startAfterEnd(const std::filesystem::path& program) override;
    // The program recorded by startAfterEnd, if any.
    std::optional<std::filesystem::path> requested() const;

  private:
    mutable std::mutex mutex_;
    std::optional<std::filesystem::path> requested_;
};

// Replaces the process by the program (execv, no shell, no arguments beyond its own path).
// Returns only when that fails, with the errno value.
int replaceProcess(const std::filesystem::path& program);

}  // namespace quill
