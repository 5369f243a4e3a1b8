#include "frontend/headless/show_location.h"

#include <cstdlib>
#include <filesystem>

namespace quill {

namespace {

std::optional<std::string> environmentSetting(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

std::optional<ShowOnDrives> locateShow(const std::string& show) {
    ShowOnDrives located{hostDriveMap(std::filesystem::current_path(), environmentSetting), show};
    if (show.find('/') != std::string::npos) {
        const std::filesystem::path path(show);
        located.drives.map(kWorkingDrive, std::filesystem::absolute(path).parent_path());
        located.drives.current = kWorkingDrive;
        located.name = path.filename().string();
    }
    if (located.name.find('.') == std::string::npos) located.name += ".SHW";
    if (!parseDosName(located.name)) return std::nullopt;
    return located;
}

std::optional<std::string> missingShowFolder(const ShowOnDrives& show) {
    const std::optional<DosName> name = parseDosName(show.name);
    const char letter = name && name->drive ? *name->drive : show.drives.current;
    const std::string drive = std::string(1, letter) + ":";
    const std::optional<std::filesystem::path> folder = show.drives.directory(letter);
    if (!folder)
        return "drive " + drive + " has no folder (QUIL_DRIVE_" + std::string(1, letter) +
               " maps one)";
    std::error_code ec;
    if (!std::filesystem::is_directory(*folder, ec))
        return "the folder " + folder->string() + " of drive " + drive + " does not exist";
    return std::nullopt;
}

}  // namespace quill
