// What a show shared as a link carries: the show, the shows it links to (followed as the show
// checker follows them) and the pictures and screen images they load, as files of the drive
// the show is on. Tested without a browser.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quill::web {

struct ShowFiles {
    std::vector<std::string> files;  // names of files on the drive, the show first, each once
    std::string unreadable;          // why the show cannot be read; then `files` is empty
};

// The files of the show `show` (a DOS name) on `drive`, which is drive C: while they are read
// (a machine of its own reads them, so the running program is not disturbed). A linked show or
// image that cannot be read is left out, as the player would fail on it anyway.
ShowFiles sharedShowFiles(const std::filesystem::path& drive, const std::string& show);

}  // namespace quill::web
