// Drive C: of the installed application: the demo drive installed beside the programs, the
// user's own drive made from it, and a show file opened by its path (as a file manager opens
// it). Host file operations only; nothing here knows the window.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quill::desktop {

// Raised with a message for the user that names the folder or file and what is wrong.
struct DriveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads an environment variable: its value, or nullopt when it is not set.
using Setting = std::function<std::optional<std::string>(std::string_view)>;

// The demo drive of a program at `executable`: `shareFromBin` (the install's relative path
// from the programs' folder to the share folder, "../share/quillomatic") taken from the
// executable's folder, lexically normalised.
std::filesystem::path demoDriveFolder(const std::filesystem::path& executable,
                                      std::string_view shareFromBin);

// The user's drive: $XDG_DATA_HOME/quillomatic, or $HOME/.local/share/quillomatic when
// XDG_DATA_HOME is unset, empty or not absolute. Raises DriveError when neither gives an
// absolute folder.
std::filesystem::path userDriveFolder(const Setting& setting);

// Copies into `drive` each file of `demo` whose name it does not hold in any case (a file of
// the same name in any case is the user's and is never replaced); folders inside `demo` are
// not drive files. Each copy is written under a temporary name and renamed when complete.
// Returns the names copied, in name order. Raises DriveError when `demo` is not a folder or a
// copy fails (the files copied before stay).
std::vector<std::string> restoreDemoFiles(const std::filesystem::path& demo,
                                          const std::filesystem::path& drive);

// Makes the user's drive on its first use: when `drive` does not exist it is made, with its
// parents, holding the demo files (filled under a temporary name beside it and renamed, so a
// failed fill leaves no half drive). An existing `drive` is left as it is, whatever it holds.
// Returns whether it was made. Raises DriveError when `drive` is not a folder, or the demo
// drive is missing when it is needed.
bool makeUserDriveOnce(const std::filesystem::path& demo, const std::filesystem::path& drive);

// A show file given by its host path: the folder that becomes drive C: and the DOS name the
// program opens it by ("DEMO.SHW"; "NOTES." for a file without an extension, so that no
// ".SHW" is added to it).
struct ShowFile {
    std::filesystem::path folder;
    std::string dosName;
    friend bool operator==(const ShowFile&, const ShowFile&) = default;
};

// The show file at `path` (relative to the working directory). Raises DriveError when it is
// not an existing file, when its name is not exactly a DOS name (the program could only open
// another file or none by it), or when its folder holds another file of the same DOS name in
// another case (the program might open that one).
ShowFile showFileAt(const std::filesystem::path& path);

}  // namespace quill::desktop
