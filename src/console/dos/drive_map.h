// Which host directory each DOS drive letter stands for, and which drive is current. A letter
// without a directory is a drive with no disk in it.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quill {

inline constexpr char kWorkingDrive = 'C';

struct DriveMap {
    std::array<std::optional<std::filesystem::path>, 26> directories{};
    char current = kWorkingDrive;  // the drive of names without a drive letter, 'A'..'Z'

    // Maps a letter (either case) to a directory; an empty path removes the mapping.
    void map(char letter, const std::filesystem::path& directory);
    // The directory of a letter (either case); nullopt when it has none or is not a letter.
    std::optional<std::filesystem::path> directory(char letter) const;
};

// Looks a setting up by name (an environment variable, for a frontend); nullopt when unset.
using SettingLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The drive map of a host program: drive C: (the current drive) is the working directory,
// and a setting QUIL_DRIVE_X maps drive X: to a directory (C: too; an empty value leaves the
// drive without a disk). Relative directories are taken from the working directory.
DriveMap hostDriveMap(const std::filesystem::path& workingDirectory, const SettingLookup& setting);

}  // namespace quill
