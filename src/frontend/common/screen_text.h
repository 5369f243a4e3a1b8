// The screen's text as a frontend reads it from a snapshot: the characters of the shown text
// page, or on a graphics screen the characters recognised in each cell's pixels, so that every
// frontend (text dumps, a terminal, the tests) reads the same text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/console_host.h"

namespace quill::frontend {

// The character (PC character set) in a cell of the 25 rows, `row` and `column` from 0. On a
// graphics screen the character is read back from the cell's pixels as the adapter's text
// reading does (every pixel that is not colour 0 belongs to it); pixels that are no character
// read as a shaded cell (0xB1).
std::uint8_t screenCharacter(const DisplaySnapshot& s, int row, int column);

// A character recognised in a cell of a graphics screen and the colour number (the mode's pixel
// value: 1..3, or 1 at 640 x 200) its pixels are drawn in; a blank cell is ' ' in colour 0.
struct RecognisedCharacter {
    std::uint8_t code = ' ';
    int colour = 0;
};

// The character in a cell of a graphics screen, `row` and `column` from 0: nothing when its
// pixels are no character, or are drawn in more than one colour.
std::optional<RecognisedCharacter> recognisedCharacter(const DisplaySnapshot& s, int row,
                                                       int column);

// The 25 rows in the PC character set, each as wide as the mode's text grid.
std::vector<std::string> screenRows(const DisplaySnapshot& s);

// The 25 rows as UTF-8, trailing blanks kept.
std::vector<std::string> screenLines(const DisplaySnapshot& s);

// screenLines, one row a line.
std::string screenText(const DisplaySnapshot& s);

}  // namespace quill::frontend
