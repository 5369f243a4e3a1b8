#include "console/host/host_program_starter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace quill {

namespace {

constexpr std::string_view kElfMagic =
    "\x7f"
    "ELF";
constexpr std::string_view kScriptMagic = "#!";

// The first bytes of a file, or nothing when it cannot be read.
std::string firstBytes(const std::filesystem::path& path, std::size_t count) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string bytes(count, '\0');
    const ssize_t n = ::read(fd, bytes.data(), count);
    ::close(fd);
    bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return bytes;
}

}  // namespace

bool HostProgramStarter::canStart(const std::filesystem::path& program) const {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(program, ec)) return false;
    if (::access(program.c_str(), X_OK) != 0) return false;
    const std::string head = firstBytes(program, kElfMagic.size());
    return head.starts_with(kElfMagic) || head.starts_with(kScriptMagic);
}

void HostProgramStarter::startAfterEnd(const std::filesystem::path& program) {
    std::lock_guard lock(mutex_);
    requested_ = program;
}

std::optional<std::filesystem::path> HostProgramStarter::requested() const {
    std::lock_guard lock(mutex_);
    return requested_;
}

int replaceProcess(const std::filesystem::path& program) {
    std::string path = program.string();
    char* const argv[] = {path.data(), nullptr};
    ::execv(path.c_str(), argv);
    return errno;
}

}  // namespace quill
