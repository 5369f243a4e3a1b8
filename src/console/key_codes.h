// Key codes as the program sees them: one character for an ordinary key, or character 0
// followed by the scan code for an extended key.
#pragma once

#include <cstdint>
#include <string>

namespace quill {

namespace scan {
inline constexpr std::uint8_t kF1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;
inline constexpr std::uint8_t kCtrlLeft = 115;
inline constexpr std::uint8_t kCtrlRight = 116;
inline constexpr std::uint8_t kCtrlEnd = 117;
inline constexpr std::uint8_t kCtrlHome = 119;
}  // namespace scan

namespace ascii {
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;
}  // namespace ascii

// A key as a frontend delivers it.
struct KeyPress {
    enum class Kind : std::uint8_t {
        Character,  // code: the character, code page 437
        Extended,   // code: the scan code
        Function,   // code: the key number 1..10
    };
    Kind kind = Kind::Character;
    std::uint8_t code = 0;

    static KeyPress character(std::uint8_t c) { return {Kind::Character, c}; }
    static KeyPress extended(std::uint8_t scanCode) { return {Kind::Extended, scanCode}; }
    static KeyPress function(int n) { return {Kind::Function, static_cast<std::uint8_t>(n)}; }
};

inline std::string extendedKey(std::uint8_t scanCode) {
    return std::string{'\0', static_cast<char>(scanCode)};
}
inline bool isExtended(const std::string& key) {
    return key.size() == 2 && key[0] == '\0';
}
inline std::uint8_t scanCodeOf(const std::string& key) {
    return isExtended(key) ? static_cast<std::uint8_t>(key[1]) : 0;
}

}  // namespace quill
