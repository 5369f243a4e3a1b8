// The console's open files, numbered 1 to 15, each open for input (its bytes read through an
// InputText as they are consumed) or for output (a host file written through as the program
// writes).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/error_codes.h"
#include "console/text/input_text.h"

namespace quill {

enum class FileMode : std::uint8_t { Input, Output };

inline constexpr int kMaxFileNumber = 15;

// Writes all bytes to a host file descriptor; the console error of a failure.
std::optional<ErrorCode> writeAll(int fd, std::string_view bytes);

class FileTable {
  public:
    FileTable() = default;
    ~FileTable() { closeAll(); }
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    // These raise console errors; call them inside a step body.
    // A number outside 1..15, or one that is open, raises BadFileNumber (52).
    void requireFree(int number) const;
    void openInput(int number, ByteSource source);
    void openOutput(int number, int fd);  // takes the descriptor over
    // The file open for input / output under a number: BadFileNumber (52) when none is open,
    // BadFileMode (54) when it is open the other way.
    InputText& input(int number);
    int output(int number);

    // Closes every file; a file open for output gets one 0x1A byte at its end. Returns the
    // first failure, the files are closed either way.
    std::optional<ErrorCode> closeAll();

  private:
    struct OpenFile {
        FileMode mode = FileMode::Input;
        std::optional<InputText> input;
        int fd = -1;
    };
    OpenFile& opened(int number, FileMode mode);

    std::array<std::optional<OpenFile>, kMaxFileNumber> files_{};
};

}  // namespace quill
