// The tool's host files: bounded reading, and writing that leaves the whole file or nothing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "console/dos/dos_name.h"
#include "tools/image/image_options.h"

namespace quill::image_tool {

namespace {

// Reads errno at the moment of the call, so it has to be asked for before anything else can change
// errno.
std::string systemError() {
    return std::strerror(errno);
}

// The mode a newly created file gets: read and write for all, less the process's umask.
mode_t ordinaryFileMode() {
    // The umask can be read only by setting it, so it is set to 0 and put back at once. A umask of
    // 022 gives 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// A temporary file beside the target, removed unless it was renamed over the target.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::filesystem::path& target) {
        // The temporary file lies in the target's own directory because rename works only within
        // one file system. For "a.pic" the pattern is ".a.pic.XXXXXX".
        std::string hidden = ".";
        hidden += target.filename().string();
        hidden += ".XXXXXX";
        std::string pattern = (target.parent_path() / hidden).string();
        // mkstemp puts the real name into the pattern in place, so path_ is taken from it
        // afterwards. When it fails, the constructor throws, the destructor does not run, and
        // there is no file to remove.
        fd_ = ::mkstemp(pattern.data());
        if (fd_ < 0) throw ToolError("cannot write " + target.string() + ": " + systemError());
        // mkstemp makes the file readable and writable by its owner alone; the mode is then
        // widened to that of an ordinary new file.
        path_ = pattern;
        ::fchmod(fd_, ordinaryFileMode());
    }
    // Covers every way out: after an error the file is closed and removed, and after a successful
    // replace neither step is left to do.
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!kept_) ::unlink(path_.c_str());
    }
    // A copy would close the same descriptor and remove the same file a second time.
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void write(std::span<const std::uint8_t> bytes, const std::filesystem::path& target) {
        std::size_t done = 0;
        // write may take fewer bytes than it is given, so the loop goes on from where it stopped.
        // A call interrupted by a signal before it wrote anything is simply repeated.
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw ToolError("cannot write " + target.string() + ": " + systemError());
            done += static_cast<std::size_t>(n);
        }
    }
    const std::string& path() const { return path_; }
    void replace(const std::filesystem::path& target) {
        // Closed before the rename because close can still report a failed write, and the old
        // target must survive that. fd_ is cleared even when close fails, so the destructor does
        // not close it again.
        const int result = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        if (result != 0 || ::rename(path_.c_str(), target.c_str()) != 0)
            throw ToolError("cannot write " + target.string() + ": " + systemError());
        // Set only after the rename; until then the destructor removes the temporary file.
        kept_ = true;
    }

  private:
    int fd_ = -1;
    std::string path_;
    bool kept_ = false;
};

}  // namespace

std::vector<std::uint8_t> readFileStart(const std::filesystem::path& path, std::size_t limit) {
    std::error_code ec;
    // Opening a directory as a stream can succeed, so directories are refused by name first. For a
    // missing path this test is false, and the open below reports it.
    if (std::filesystem::is_directory(path, ec))
        throw ToolError(path.string() + ": is a directory");
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ToolError(path.string() + ": cannot be read: " + systemError());
    const auto size = std::filesystem::file_size(path, ec);
    // When the size cannot be had, room for the whole limit is made. The resize below then cuts
    // the buffer to what was really read.
    std::vector<std::uint8_t> bytes(ec ? limit : std::min<std::size_t>(size, limit));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Reaching the end early sets the fail bit too, and that is no error here, so only bad() is
    // tested.
    if (file.bad()) throw ToolError(path.string() + ": cannot be read");
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path, std::size_t limit) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A file of exactly `limit` bytes passes. A size that cannot be had is not refused here:
    // readFileStart opens the path and reports a missing file or a directory itself.
    if (!ec && size > limit)
        throw ToolError(path.string() + ": larger than the " + std::to_string(limit) +
                        " bytes that are read");
    return readFileStart(path, limit);
}

void writeWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // If the writing throws, the temporary file is removed on the way out and the target keeps its
    // old content.
    TemporaryFile file(path);
    file.write(bytes, path);
    file.replace(path);
}

void writeWholeFileBy(const std::filesystem::path& path,
                      const std::function<void(const std::filesystem::path& temporary)>& write) {
    TemporaryFile file(path);
    // The callback opens the file by its path and must have finished writing when it returns,
    // since the rename follows directly.
    write(file.path());
    file.replace(path);
}

void noteDosName(const std::filesystem::path& path, std::ostream& out) {
    const std::string name = path.filename().string();
    // Just a note: the file has already been written, and its name is left as it is.
    if (!parseDosName(name))
        out << "note: " << name
            << " is not a DOS name (up to 8 characters, a full stop and up to 3); rename it "
               "before a show loads it\n";
}

void noteImageName(const std::filesystem::path& path, ImageKind kind, std::ostream& out) {
    std::string extension = path.extension().string();
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char outside ASCII can have.
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string name = path.filename().string();
    // Only the two crossed names are warned about; a file with any other extension passes without
    // a word.
    if (kind == ImageKind::Screen && extension == ".PIC")
        out << "warning: " << name
            << " holds a screen image but is named as a picture (.PIC); a show loads a "
               "screen image by its name alone, a picture with \\A# and a slot\n";
    if (kind == ImageKind::Picture && extension == ".SCN")
        out << "warning: " << name
            << " holds a picture but is named as a screen image (.SCN); a show loads a "
               "picture with \\A# and a slot, a screen image by its name alone\n";
}

}  // namespace quill::image_tool
