#include "frontend/web/web_drive.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <system_error>
#include <vector>

#include "console/console_host.h"

namespace quill::web {

namespace fs = std::filesystem;

namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Removes a staged file when it goes out of scope.
struct StagedFile {
    const fs::path& path;
    ~StagedFile() {
        std::error_code ignored;
        fs::remove(path, ignored);
    }
};

// Empties a staging folder when it goes out of scope.
struct StagedFolder {
    const fs::path& path;
    ~StagedFolder() {
        std::error_code ignored;
        for (const fs::directory_entry& entry : fs::directory_iterator(path, ignored))
            fs::remove_all(entry.path(), ignored);
    }
};

}  // namespace

std::optional<fs::path> fileOfName(const fs::path& folder, const std::string& name) {
    const std::string wanted = lowerCase(name);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (lowerCase(entry.path().filename().string()) == wanted) return entry.path();
    }
    return std::nullopt;
}

std::optional<std::string> whyNoDosName(const std::string& hostName) {
    if (dosNameOfHostFile(hostName)) return std::nullopt;
    const std::string stem = hostName.substr(0, hostName.find('.'));
    if (isDeviceName(stem)) return stem + " is the name of a device";
    return "its name is no DOS name (up to 8 letters or digits, a full stop and up to 3 more)";
}

std::string placeUpload(const fs::path& staged, const fs::path& drive) {
    // The staged file goes in every case, so a failed upload leaves nothing behind.
    const StagedFile removedAtEnd{staged};
    const std::string hostName = staged.filename().string();
    if (const auto why = whyNoDosName(hostName))
        return hostName + " is not put on drive C: " + *why;
    const std::string name = dosNameOfHostFile(hostName)->fileName();
    const auto existing = fileOfName(drive, name);
    // Copied, not renamed: the upload folder and drive C: are different file systems in the
    // page (drive C: is kept in the browser's storage).
    fs::copy_file(staged, drive / name, fs::copy_options::overwrite_existing);
    if (existing && existing->filename() != name) fs::remove(*existing);
    return name + " is on drive C:";
}

std::optional<std::string> placeSharedFiles(const fs::path& staged, const fs::path& drive) {
    const StagedFolder emptiedAtEnd{staged};
    std::vector<std::pair<fs::path, std::string>> moves;  // each file and its DOS name
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(staged)) {
        const std::string hostName = entry.path().filename().string();
        if (const auto why = whyNoDosName(hostName)) return hostName + ": " + *why;
        const std::string name = dosNameOfHostFile(hostName)->fileName();
        if (!names.insert(name).second) return "two of its files are named " + name;
        moves.emplace_back(entry.path(), name);
    }
    for (const auto& [from, name] : moves) fs::rename(from, drive / name);
    return std::nullopt;
}

}  // namespace quill::web
