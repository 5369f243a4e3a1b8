#include "console/dos/drives.h"

#include <algorithm>
#include <system_error>

#include "console/console_failure.h"
#include "console/dos/disk_failure.h"

namespace quill {

namespace fs = std::filesystem;

fs::path Drives::directory(std::optional<char> drive) const {
    const auto dir = map_.directory(drive.value_or(map_.current));
    std::error_code ec;
    if (!dir || !fs::is_directory(*dir, ec)) fail(ErrorCode::DiskNotReady);
    return *dir;
}

ResolvedName Drives::resolve(std::string_view text) const {
    auto name = parseDosName(text);
    if (!name) fail(ErrorCode::BadFileName);
    fs::path dir = directory(name->drive);
    return ResolvedName{std::move(*name), std::move(dir)};
}

std::vector<DriveFile> Drives::files(const fs::path& dir) const {
    std::error_code ec;
    std::vector<DriveFile> found;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (auto name = dosNameOfHostFile(it->path().filename().string()))
            found.push_back({std::move(*name), it->path()});
    }
    if (ec) fail(diskFailure(ec.value()));
    std::sort(found.begin(), found.end(), [](const DriveFile& a, const DriveFile& b) {
        return std::pair(a.name.fileName(), a.path.filename()) <
               std::pair(b.name.fileName(), b.path.filename());
    });
    return found;
}

std::optional<fs::path> Drives::find(const ResolvedName& file) const {
    std::optional<fs::path> match;
    for (const DriveFile& f : files(file.directory)) {
        if (f.name.name != file.name.name || f.name.extension != file.name.extension) continue;
        if (f.path.filename() == file.name.fileName()) return f.path;
        if (!match) match = f.path;
    }
    return match;
}

}  // namespace quill
