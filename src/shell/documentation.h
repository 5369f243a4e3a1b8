// The documentation file that the instructions page shows and prints.
#pragma once

#include <string_view>

#include "console/console.h"

namespace quill::documentation {

// A text file of the current drive, read line by line; commas and quotes are plain text.
inline constexpr std::string_view kFileName = "quil.doc";
inline constexpr int kFileNumber = 1;
// A guide is a file the user may edit with any editor, so a LF without a CR also ends its
// lines (else a guide with Linux line ends is read as pieces of 255 characters).
inline constexpr LineEnds kLineEnds = LineEnds::CarriageReturnOrLf;

// A line that starts with "..p" marks a page break: it is never shown or printed as text.
constexpr bool isPageMark(std::string_view line) {
    return line.starts_with("..p");
}

}  // namespace quill::documentation
