// The text of one list row: the event's number as the console prints numbers, then the first
// 76 characters of its text, and for the list (not the store step) blanks to fill a text
// shorter than 75 characters.
//
// The row is written as one text of at most one screen row. Written item by item, the number
// of an event from 100 on would push a 76-character text onto the next row (an item that does
// not fit starts a new row); so from event 100 on the row shows 75 characters of the text.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "console/console.h"

namespace quill {

inline constexpr std::size_t kListedEventCharacters = 76;
inline constexpr std::size_t kPaddedEventCharacters = 75;

enum class RowPadding : std::uint8_t { None, ToListWidth };

inline std::string listRowText(int k, std::string_view event, RowPadding padding) {
    const std::string_view text = event.substr(0, kListedEventCharacters);
    std::string row = printedNumber(Single(k));
    row += text;
    if (padding == RowPadding::ToListWidth && text.size() < kPaddedEventCharacters) {
        row.append(kPaddedEventCharacters - text.size(), ' ');
    }
    row.resize(std::min<std::size_t>(row.size(), cga::kTextColumns));
    return row;
}

}  // namespace quill
