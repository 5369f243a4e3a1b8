#include "console/dos/drive_map.h"

namespace quill {

namespace {
std::optional<std::size_t> letterIndex(char letter) {
    if (letter >= 'a' && letter <= 'z') return static_cast<std::size_t>(letter - 'a');
    if (letter >= 'A' && letter <= 'Z') return static_cast<std::size_t>(letter - 'A');
    return std::nullopt;
}
}  // namespace

void DriveMap::map(char letter, const std::filesystem::path& directory) {
    const auto i = letterIndex(letter);
    if (!i) return;
    directories[*i] = directory.empty() ? std::nullopt : std::optional(directory);
}

std::optional<std::filesystem::path> DriveMap::directory(char letter) const {
    const auto i = letterIndex(letter);
    return i ? directories[*i] : std::nullopt;
}

DriveMap hostDriveMap(const std::filesystem::path& workingDirectory, const SettingLookup& setting) {
    DriveMap drives;
    drives.map(kWorkingDrive, workingDirectory);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const auto value = setting(std::string("QUIL_DRIVE_") + letter);
        if (!value) continue;
        const std::filesystem::path directory(*value);
        drives.map(letter, directory.empty() || directory.is_absolute()
                               ? directory
                               : workingDirectory / directory);
    }
    return drives;
}

}  // namespace quill
