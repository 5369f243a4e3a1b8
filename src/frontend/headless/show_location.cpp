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
    if (!parseDosName(located.name)) return std::nullopt;
    return located;
}

}  // namespace quill
