// The console's open files, numbered 1 to 15, each open for input (its bytes read through an
// InputText as they are consumed) or for output. An output file is written under a temporary name
// beside its target and takes the target's name in one rename when it is closed complete, so a
// write that fails never costs the file that had the name. One file has one writer: the table knows
// the host file behind each number.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "console/dos/host_file.h"
#include "console/error_codes.h"
#include "console/text/input_text.h"

namespace quill {

enum class FileMode : std::uint8_t { Input, Output };

inline constexpr int kMaxFileNumber = 15;

// Writes all bytes to a host file descriptor; the console error of a failure.
std::optional<ErrorCode> writeAll(int fd, std::string_view bytes);

// A file being written: the temporary host file, the path it takes when complete, and the old
// file of its name under another host spelling, removed once the new one has its name.
struct OutputFile {
    HostFile file;
    std::filesystem::path temporary;
    std::filesystem::path target;
    std::optional<std::filesystem::path> replaced;
};

// Makes the temporary file beside `target` (in its directory, under a name that is no DOS
// name, so no listing or lookup sees it). Raises createFailure's error.
OutputFile createOutputFile(const std::filesystem::path& target,
                            std::optional<std::filesystem::path> replaced);

class FileTable {
  public:
    FileTable() = default;
    // Files still open for output were never completed: their temporaries are removed.
    ~FileTable() { discardAll(); }
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    // These raise console errors; call them inside a step body.
    // A number outside 1..15, or one that is open, raises BadFileNumber (52).
    void requireFree(int number) const;
    // True when a number holds the host file (any mode / open for output); a file being
    // written holds its target and the old file it replaces.
    bool isOpen(const std::filesystem::path& path) const;
    bool isOpenForOutput(const std::filesystem::path& path) const;
    void openInput(int number, std::filesystem::path path, ByteSource source);
    void openOutput(int number, OutputFile file);
    // The file open for input under a number: BadFileNumber (52) when none is open,
    // BadFileMode (54) when it is open the other way.
    InputText& input(int number);
    // Appends to the file open for output under a number (52 / 54 as above). A failed write
    // is returned, and the file will not replace its target when closed.
    std::optional<ErrorCode> write(int number, std::string_view bytes);

    // Closes every file. A file open for output that was written without a failure gets one
    // 0x1A byte at its end and takes its target's name; one that failed is removed, leaving
    // the target as it was. Returns the first failure met in closing; the files are closed
    // either way.
    std::optional<ErrorCode> closeAll();
    // Closes every file; files open for output are removed without taking their names.
    void discardAll();

  private:
    struct OpenFile {
        FileMode mode = FileMode::Input;
        std::filesystem::path path;  // the host file read, or the target written
        std::optional<InputText> input;
        std::optional<OutputFile> output;
        bool failed = false;
    };
    OpenFile& opened(int number, FileMode mode);

    std::array<std::optional<OpenFile>, kMaxFileNumber> files_{};
};

}  // namespace quill
