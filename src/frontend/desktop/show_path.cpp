// A show file opened by its host path, as a file manager opens it.
#include <system_error>

#include "console/dos/dos_name.h"
#include "frontend/desktop/desktop_drive.h"

namespace quill::desktop {

namespace fs = std::filesystem;

ShowFile showFileAt(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) throw DriveError(path.string() + ": no such file");
    if (!fs::is_regular_file(path, ec)) throw DriveError(path.string() + ": not a show file");
    const std::string name = path.filename().string();
    const auto dosName = dosNameOfHostFile(name);
    if (!dosName)
        throw DriveError(path.string() + ": \"" + name +
                         "\" is not a DOS file name (up to 8 letters or digits, a full stop and "
                         "up to 3 more, no blanks), so the program cannot open it; rename it, "
                         "for example to SHOW.SHW");
    const fs::path folder = fs::absolute(path).parent_path();
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string other = entry.path().filename().string();
        if (other != name && dosNameOfHostFile(other) == dosName)
            throw DriveError(path.string() + ": its folder also holds \"" + other +
                             "\", the same DOS name in another case; rename one of them");
    }
    return {folder, dosName->fileName() + (dosName->extension.empty() ? "." : "")};
}

}  // namespace quill::desktop
