#include "frontend/render/cp437.h"

#include <algorithm>
#include <utility>

namespace quill::render {
namespace {

using UnicodeAndCode = std::pair<char32_t, std::uint8_t>;

// Codes 1..255 sorted by their character, for the way back from Unicode. Code 0 is left out so
// that a space reads back as 32.
constexpr auto kUnicodeToCp437 = [] {
    std::array<UnicodeAndCode, 255> table{};
    for (int code = 1; code < 256; ++code) {
        table[code - 1] = {kCp437ToUnicode[code], static_cast<std::uint8_t>(code)};
    }
    std::sort(table.begin(), table.end());
    return table;
}();

static_assert(std::adjacent_find(kUnicodeToCp437.begin(), kUnicodeToCp437.end(),
                                 [](const UnicodeAndCode& a, const UnicodeAndCode& b) {
                                     return a.first == b.first;
                                 }) == kUnicodeToCp437.end(),
              "codes 1..255 show distinct characters");

struct Decoded {
    char32_t character;
    std::size_t length;  // bytes taken; 0 when the sequence at the start is malformed
};

// Decodes the UTF-8 sequence at the start of `text` (not empty). Overlong forms, surrogates
// and values beyond U+10FFFF count as malformed.
Decoded decodeUtf8(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, smallest = 0x10000;
    } else {
        return {0, 0};
    }
    if (text.size() < length) return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return {0, 0};
        c = (c << 6) | (next & 0x3F);
    }
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
    return {c, length};
}

}  // namespace

void appendUtf8(std::string& out, char32_t c) {
    auto byte = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

std::optional<std::uint8_t> unicodeToCp437(char32_t c) {
    if (c < 0x20 || c == 0x7F) return static_cast<std::uint8_t>(c);
    const auto found =
        std::lower_bound(kUnicodeToCp437.begin(), kUnicodeToCp437.end(), UnicodeAndCode{c, 0});
    if (found == kUnicodeToCp437.end() || found->first != c) return std::nullopt;
    return found->second;
}

std::string cp437ToUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (const char byte : cp437) appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    return out;
}

std::string utf8ToCp437(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const Decoded decoded = decodeUtf8(utf8);
        if (decoded.length == 0) {
            out.push_back('?');
            utf8.remove_prefix(1);
            continue;
        }
        const auto code = unicodeToCp437(decoded.character);
        out.push_back(code ? static_cast<char>(*code) : '?');
        utf8.remove_prefix(decoded.length);
    }
    return out;
}

}  // namespace quill::render
