// Where a tool's show argument lies on the program's drives: a DOS name on the drives of a
// host program (C: the working directory, QUIL_DRIVE_X maps drive X:), or a host path whose
// directory becomes drive C:. A name without a full stop gets ".SHW", as the editor's Load and
// play-only mode give it.
#pragma once

#include <optional>
#include <string>

#include "console/console_host.h"

namespace quill {

struct ShowOnDrives {
    DriveMap drives;
    std::string name;  // the show's DOS name on those drives
};

// Nothing when the show's file name is not a DOS name the program could load.
std::optional<ShowOnDrives> locateShow(const std::string& show);

// Why the show's drive has no folder to read it from, for the user: a drive letter that no
// QUIL_DRIVE_X maps, or a mapped folder that does not exist (the program would say "Disk not
// Ready"); nullopt when the folder is there.
std::optional<std::string> missingShowFolder(const ShowOnDrives& show);

// The message for a show argument locateShow refuses.
inline constexpr const char* kNotADosShowName =
    "not a DOS file name (up to 8 characters, a full stop and up to 3 more, no blanks), so "
    "the program cannot load it";

}  // namespace quill
