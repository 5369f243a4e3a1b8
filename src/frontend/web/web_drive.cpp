#include "frontend/web/web_drive.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <stdexcept>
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

struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

// The file `from` written over (or as) `to`, whole; std::runtime_error with the reason when it
// cannot be. (The library's copy_file goes through file streams here, which would bring the
// streams' locale machinery into the page.)
void copyWholeFile(const fs::path& from, const fs::path& to) {
    const auto failed = [](const fs::path& path, const char* what) {
        return std::runtime_error(path.filename().string() + " " + what + ": " +
                                  std::strerror(errno));
    };
    const File in(std::fopen(from.c_str(), "rb"));
    if (!in) throw failed(from, "cannot be read");
    File out(std::fopen(to.c_str(), "wb"));
    if (!out) throw failed(to, "cannot be written");
    std::array<char, 16384> buffer;
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0;) {
        if (std::fwrite(buffer.data(), 1, got, out.get()) != got)
            throw failed(to, "cannot be written");
    }
    if (std::ferror(in.get())) throw failed(from, "cannot be read");
    if (std::fclose(out.release()) != 0) throw failed(to, "cannot be written");
}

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
    copyWholeFile(staged, drive / name);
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
