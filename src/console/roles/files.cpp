#include "console/roles/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>

#include "console/dos/disk_failure.h"
#include "console/dos/drives.h"
#include "console/dos/host_file.h"
#include "console/model/console_core.h"
#include "console/roles/quoted_line.h"
#include "console/text/number_text.h"

namespace quill {

namespace fs = std::filesystem;

namespace {

// The bytes of a host file as they are read: the file stays open while its InputText lives.
// A file the host does not let us read is PathFileAccessError (75); a pipe put in the file's
// place fails at the read instead of waiting (openForReading does not wait).
ByteSource hostFileBytes(const fs::path& path) {
    auto file = std::make_shared<HostFile>(openForReading(path));
    return [file](std::span<char> into) {
        return readUpTo(*file, {reinterpret_cast<std::uint8_t*>(into.data()), into.size()});
    };
}

fs::path existingFile(const Drives& drives, const ResolvedName& file) {
    auto path = drives.find(file);
    if (!path) fail(ErrorCode::FileNotFound);
    return *path;
}

// The two names of a renaming: the existing file's host path and the new name, which must be
// on the same drive and directory.
struct Renaming {
    fs::path from;
    ResolvedName to;
};

Renaming renaming(const Drives& drives, std::string_view oldName, std::string_view newName) {
    const ResolvedName from = drives.resolve(oldName);
    ResolvedName to = drives.resolve(newName);
    if (from.directory != to.directory) fail(ErrorCode::BadFileName);
    return {existingFile(drives, from), std::move(to)};
}

// A file that nobody may write is read-only, as a DOS file with that attribute: it is neither
// deleted nor replaced. Write permission is checked on the file itself, since unlinking and
// renaming over it only ask the directory (and the superuser may write anything).
void requireReplaceable(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) fail(diskFailure(errno));
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) fail(ErrorCode::DiskWriteProtect);
    if (::access(path.c_str(), W_OK) != 0) fail(diskFailure(errno));
}

void removeHostFile(const fs::path& path) {
    requireReplaceable(path);
    if (::unlink(path.c_str()) != 0) fail(diskFailure(errno));
}

std::string itemText(const PrintItem& item) {
    if (const auto* text = std::get_if<std::string_view>(&item)) return std::string(*text);
    return printedNumber(std::get<Single>(item));
}

}  // namespace

Files::Files(ConsoleCore& core, Drives& drives) : core_(core), drives_(drives) {
    core_.closeAllFiles.push_back([this] { return table_.closeAll(); });
}

void Files::openFile(FileMode mode, int number, std::string_view name) {
    core_.step("OpenFile", [&] {
        table_.requireFree(number);
        const ResolvedName file = drives_.resolve(name);
        if (mode == FileMode::Input) {
            fs::path path = existingFile(drives_, file);
            if (table_.isOpenForOutput(path)) fail(ErrorCode::FileAlreadyOpen);
            ByteSource bytes = hostFileBytes(path);
            table_.openInput(number, std::move(path), std::move(bytes));
            return;
        }
        // The file is named in upper case; an old file of the name stays until the new one is
        // complete.
        const auto old = drives_.find(file);
        const fs::path target = Drives::newFile(file);
        if (table_.isOpen(target) || (old && table_.isOpen(*old))) fail(ErrorCode::FileAlreadyOpen);
        if (old) requireReplaceable(*old);
        // A name held by something that is not a file (a link leading out of the drive, a
        // pipe, a directory) is not replaced.
        struct stat held {};
        if (!old && ::lstat(target.c_str(), &held) == 0) fail(ErrorCode::DiskMediaError);
        table_.openOutput(number, createOutputFile(target, old));
    });
}

std::string Files::readItem(int number) {
    return core_.step("ReadItem", [&] {
        auto item = table_.input(number).readText();
        if (!item) fail(ErrorCode::InputPastEnd);
        return std::move(*item);
    });
}

Single Files::readNumber(int number) {
    return core_.step("ReadItem", [&] {
        const auto item = table_.input(number).readNumberText();
        if (!item) fail(ErrorCode::InputPastEnd);
        return numericValue(*item);
    });
}

std::string Files::readFileLine(int number, LineEnds ends) {
    return core_.step("ReadFileLine", [&] {
        auto line = table_.input(number).readLine(ends);
        if (!line) fail(ErrorCode::InputPastEnd);
        return std::move(*line);
    });
}

bool Files::atEndOfFile(int number) {
    return core_.step("AtEndOfFile", [&] { return table_.input(number).atEnd(); });
}

void Files::writeItems(int number, std::initializer_list<PrintItem> items, LineEnd end) {
    core_.step("WriteItems", [&] {
        std::string bytes;
        for (const PrintItem& item : items) bytes += itemText(item);
        if (end == LineEnd::Break) bytes += "\r\n";
        if (const auto failed = table_.write(number, bytes)) fail(*failed);
    });
}

void Files::writeQuoted(int number, std::initializer_list<PrintItem> items) {
    core_.step("WriteQuoted", [&] {
        if (const auto failed = table_.write(number, quotedLine(items))) fail(*failed);
    });
}

void Files::closeFiles() {
    core_.step("CloseFiles", [&] {
        // Everything is closed first (the table, then the print job); the first failure met
        // is raised.
        std::optional<ErrorCode> failed;
        for (auto& close : core_.closeAllFiles) {
            const auto closing = close();
            if (!failed) failed = closing;
        }
        if (failed) fail(*failed);
    });
}

void Files::deleteFile(std::string_view name) {
    core_.step("DeleteFile", [&] {
        const fs::path path = existingFile(drives_, drives_.resolve(name));
        if (table_.isOpen(path)) fail(ErrorCode::FileAlreadyOpen);
        removeHostFile(path);
    });
}

void Files::renameFile(std::string_view oldName, std::string_view newName) {
    core_.step("RenameFile", [&] {
        const Renaming names = renaming(drives_, oldName, newName);
        if (drives_.find(names.to)) fail(ErrorCode::FileAlreadyExists);
        const fs::path renamed = Drives::newFile(names.to);
        if (table_.isOpen(names.from) || table_.isOpen(renamed)) fail(ErrorCode::FileAlreadyOpen);
        if (::rename(names.from.c_str(), renamed.c_str()) != 0) fail(createFailureOf(renamed));
    });
}

void Files::replaceFile(std::string_view oldName, std::string_view newName) {
    core_.step("ReplaceFile", [&] {
        const Renaming names = renaming(drives_, oldName, newName);
        fs::path target = Drives::newFile(names.to);
        if (const auto existing = drives_.find(names.to)) {
            requireReplaceable(*existing);
            target = *existing;
        }
        if (table_.isOpen(names.from) || table_.isOpen(target)) fail(ErrorCode::FileAlreadyOpen);
        if (::rename(names.from.c_str(), target.c_str()) != 0) fail(createFailureOf(target));
    });
}

bool Files::fileExists(std::string_view name) {
    return core_.step("FileExists",
                      [&] { return drives_.find(drives_.resolve(name)).has_value(); });
}

bool Files::discardFile(std::string_view name) noexcept {
    try {
        const auto path = drives_.find(drives_.resolve(name));
        struct stat status {};
        if (!path || table_.isOpen(*path) || ::stat(path->c_str(), &status) != 0) return false;
        if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;  // read-only
        return ::unlink(path->c_str()) == 0;
    } catch (...) {  // a bad name, a drive without a disk: nothing to remove
        return false;
    }
}

}  // namespace quill
