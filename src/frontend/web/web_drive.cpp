#include "frontend/web/web_drive.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <system_error>

#include "console/console_host.h"

namespace quill::web {

namespace fs = std::filesystem;

namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The entry of `folder` named `name` with the case ignored.
std::optional<fs::path> sameName(const fs::path& folder, const std::string& name) {
    const std::string wanted = lowerCase(name);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (lowerCase(entry.path().filename().string()) == wanted) return entry.path();
    }
    return std::nullopt;
}

// Removes a staged file when it goes out of scope.
struct StagedFile {
    const fs::path& path;
    ~StagedFile() {
        std::error_code ignored;
        fs::remove(path, ignored);
    }
};

}  // namespace

void addDemoFiles(const fs::path& demo, const fs::path& drive) {
    std::error_code missing;
    if (!fs::is_directory(demo, missing)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(demo)) {
        if (!entry.is_regular_file()) continue;
        if (sameName(drive, entry.path().filename().string())) continue;
        fs::copy_file(entry.path(), drive / entry.path().filename());
    }
}

std::string placeUpload(const fs::path& staged, const fs::path& drive) {
    // The staged file goes in every case, so a failed upload leaves nothing behind.
    const StagedFile removedAtEnd{staged};
    const std::string hostName = staged.filename().string();
    const auto dosName = dosNameOfHostFile(hostName);
    if (!dosName) {
        return hostName +
               " is not put on drive C: its name is no DOS name (up to 8 letters or digits, "
               "a full stop and up to 3 more)";
    }
    const std::string name = dosName->fileName();
    const auto existing = sameName(drive, name);
    // Copied, not renamed: the upload folder and drive C: are different file systems in the
    // page (drive C: is kept in the browser's storage).
    fs::copy_file(staged, drive / name, fs::copy_options::overwrite_existing);
    if (existing && existing->filename() != name) fs::remove(*existing);
    return name + " is on drive C:";
}

}  // namespace quill::web
