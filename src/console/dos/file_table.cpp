#include "console/dos/file_table.h"

#include <unistd.h>

#include <cerrno>

#include "console/console_failure.h"
#include "console/dos/disk_failure.h"

namespace quill {

namespace {
bool validNumber(int number) {
    return number >= 1 && number <= kMaxFileNumber;
}
std::size_t slot(int number) {
    return static_cast<std::size_t>(number - 1);
}
}  // namespace

std::optional<ErrorCode> writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return diskFailure(errno);
        if (n == 0) return ErrorCode::DiskFull;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return std::nullopt;
}

void FileTable::requireFree(int number) const {
    if (!validNumber(number) || files_[slot(number)]) fail(ErrorCode::BadFileNumber);
}

void FileTable::openInput(int number, ByteSource source) {
    requireFree(number);
    files_[slot(number)] = OpenFile{FileMode::Input, InputText(std::move(source)), -1};
}

void FileTable::openOutput(int number, int fd) {
    requireFree(number);
    files_[slot(number)] = OpenFile{FileMode::Output, std::nullopt, fd};
}

FileTable::OpenFile& FileTable::opened(int number, FileMode mode) {
    if (!validNumber(number) || !files_[slot(number)]) fail(ErrorCode::BadFileNumber);
    OpenFile& f = *files_[slot(number)];
    if (f.mode != mode) fail(ErrorCode::BadFileMode);
    return f;
}

InputText& FileTable::input(int number) {
    return *opened(number, FileMode::Input).input;
}

int FileTable::output(int number) {
    return opened(number, FileMode::Output).fd;
}

std::optional<ErrorCode> FileTable::closeAll() {
    std::optional<ErrorCode> first;
    for (auto& f : files_) {
        if (!f) continue;
        if (f->mode == FileMode::Output) {
            auto failed = writeAll(f->fd, std::string_view(&kEndOfFileMarker, 1));
            if (::close(f->fd) != 0 && !failed && errno != EINTR) failed = diskFailure(errno);
            if (!first) first = failed;
        }
        f.reset();
    }
    return first;
}

}  // namespace quill
