// The bytes of a file open for input, read front to back as the console's file reads see
// them. The bytes come from a source as they are consumed, a few kilobytes at a time, so a
// file of any size costs the same memory; a whole text can be given too, so every rule can be
// tested without a disk.
//
// Every read stops at the end-of-file byte 0x1A as at the physical end; neither is ever
// consumed. A read that finds nothing left to read returns nullopt (the console raises
// InputPastEnd, 62); the marker or the end met inside an item only ends that item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quill {

inline constexpr std::size_t kMaxItemLength = 255;
inline constexpr char kEndOfFileMarker = 0x1A;

// The bytes that end a line for InputText::readLine.
enum class LineEnds : std::uint8_t {
    CarriageReturn,      // a CR, taken with the LF after it: the DOS text files
    CarriageReturnOrLf,  // also a LF without a CR before it: a text written on Linux
};

// Fills the span it is given with the file's next bytes and returns how many it put there;
// 0 at the end of the file. A read failure is raised by the source itself.
using ByteSource = std::function<std::size_t(std::span<char>)>;

class InputText {
  public:
    // Bytes taken from the source as reading needs them.
    explicit InputText(ByteSource source) : source_(std::move(source)) {}
    // All the bytes at once.
    explicit InputText(std::string bytes) : buffer_(std::move(bytes)) {}

    // True when the next byte is 0x1A or there is none.
    bool atEnd() { return peek() < 0; }

    // The next item for a text variable. Blanks and LFs before it are skipped. An item in
    // double quotes runs to the closing quote (commas, CR and LF inside belong to it); after
    // it blanks are skipped, then a comma is consumed, or a CR with the LF after it. Otherwise
    // the item runs to a comma or CR, which is consumed (a CR with its LF); LFs in it are
    // dropped; blanks in it are kept. After 255 characters the item ends: a terminator that
    // follows at once is consumed as usual, anything else starts the next item.
    std::optional<std::string> readText();

    // The characters of the next item for a number variable: as readText, but an unquoted
    // item also ends at a blank; the blanks after it are skipped and then a comma, or a CR
    // with its LF, is consumed. The caller takes the item's numeric value.
    std::optional<std::string> readNumberText();

    // The rest of the line up to CR, which is consumed with the LF after it (with
    // CarriageReturnOrLf also up to a LF, which is consumed); at most 255 characters (a line
    // end that follows the 255th at once is consumed, otherwise the rest is the next line).
    std::optional<std::string> readLine(LineEnds ends = LineEnds::CarriageReturn);

  private:
    // The next byte, or -1 at the marker or the end.
    int peek();
    // Consumes the next byte (peek has seen it).
    char take() { return buffer_[at_++]; }
    void refill();
    void skipLeading();
    void takeCarriageReturn();  // a CR, and an LF right after it
    std::string takeQuoted();
    std::string takeUnquoted(bool endsAtBlank);
    void finishUnquoted();

    ByteSource source_;
    std::string buffer_;  // bytes read from the source and not yet consumed, from at_
    std::size_t at_ = 0;
};

}  // namespace quill
