// Taking an event's fields apart. An event is start time, "\", command letter, "\", details;
// `bar` is the index (from 0) of its first "\", so the letter is at bar + 1 and the details
// start at bar + 3. Numbers are read as numeric values of texts (leading blanks skipped,
// reading stops at the first character that cannot continue the number, no number gives 0).
// A separator that is missing ends its field at the end of the text; the fields after it are
// empty.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/console.h"

namespace quill {

struct EventText {
    std::string_view text;
    std::size_t bar = 0;

    char letter() const { return bar + 1 < text.size() ? text[bar + 1] : '\0'; }
    std::string_view details() const { return from(bar + 3); }

    // The text from `at` to its end (empty past the end).
    std::string_view from(std::size_t at) const;
    // The text from `at` up to, not including, `end` (npos: to the end).
    std::string_view between(std::size_t at, std::size_t end) const;
    // The text after the separator at `sep` (empty when there was none).
    std::string_view after(std::size_t sep) const;
    // The last `n` characters (all of a shorter text).
    std::string_view last(std::size_t n) const;
    // The index of the first `c` at or after `at`, or npos.
    std::size_t find(char c, std::size_t at) const;
    // The index after a separator, for searching on behind it (npos stays npos).
    static std::size_t behind(std::size_t sep) {
        return sep == std::string_view::npos ? sep : sep + 1;
    }
};

// A number of a field as a screen service takes it: rounded, halves away from zero, and held
// within the range of int (values that far out are refused by the service anyway).
int screenNumber(Single value);

}  // namespace quill
