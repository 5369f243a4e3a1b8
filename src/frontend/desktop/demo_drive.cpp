// The demo drive beside the programs and the user's drive made from it.
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <system_error>

#include "frontend/desktop/desktop_drive.h"

namespace quill::desktop {

namespace fs = std::filesystem;

namespace {

std::string upperName(const fs::path& name) {
    std::string text = name.filename().string();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::set<std::string> upperNamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(upperName(entry.path()));
    return names;
}

std::vector<fs::path> demoFiles(const fs::path& demo) {
    std::error_code ec;
    if (!fs::is_directory(demo, ec))
        throw DriveError("the demo drive is not installed at " + demo.string());
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(demo))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Copies one file whole: under a temporary name in the target's folder, renamed at the end.
void copyWhole(const fs::path& from, const fs::path& to) {
    const fs::path partial = to.parent_path() / (".quil-copy-" + to.filename().string());
    std::error_code ec;
    fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(partial, to, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(partial, ignored);
        throw DriveError("cannot copy " + from.string() + " to " + to.string() + ": " +
                         ec.message());
    }
}

}  // namespace

fs::path demoDriveFolder(const fs::path& executable, std::string_view shareFromBin) {
    return (executable.parent_path() / fs::path(shareFromBin)).lexically_normal();
}

fs::path userDriveFolder(const Setting& setting) {
    const auto dataHome = setting("XDG_DATA_HOME");
    if (dataHome && fs::path(*dataHome).is_absolute()) return fs::path(*dataHome) / "quillomatic";
    const auto home = setting("HOME");
    if (home && fs::path(*home).is_absolute())
        return fs::path(*home) / ".local" / "share" / "quillomatic";
    throw DriveError("neither XDG_DATA_HOME nor HOME names a folder for the user's drive");
}

std::vector<std::string> restoreDemoFiles(const fs::path& demo, const fs::path& drive) {
    const std::vector<fs::path> files = demoFiles(demo);
    std::error_code ec;
    fs::create_directories(drive, ec);
    if (!fs::is_directory(drive, ec)) throw DriveError(drive.string() + " is not a folder");
    const std::set<std::string> held = upperNamesIn(drive);
    std::vector<std::string> copied;
    for (const fs::path& file : files) {
        if (held.count(upperName(file)) > 0) continue;
        copyWhole(file, drive / file.filename());
        copied.push_back(file.filename().string());
    }
    return copied;
}

bool makeUserDriveOnce(const fs::path& demo, const fs::path& drive) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(drive, ec))) {
        if (!fs::is_directory(drive, ec)) throw DriveError(drive.string() + " is not a folder");
        return false;
    }
    demoFiles(demo);  // the demo drive must be there before anything is made
    fs::create_directories(drive.parent_path(), ec);
    std::string pattern = (drive.parent_path() / ".quillomatic-new-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw DriveError("cannot make a folder in " + drive.parent_path().string());
    const fs::path filling = pattern;
    try {
        restoreDemoFiles(demo, filling);
        fs::rename(filling, drive);
    } catch (const std::exception& e) {
        fs::remove_all(filling, ec);
        if (fs::is_directory(drive, ec)) return false;  // made meanwhile by another start
        throw DriveError("cannot make " + drive.string() + ": " + e.what());
    }
    return true;
}

}  // namespace quill::desktop
