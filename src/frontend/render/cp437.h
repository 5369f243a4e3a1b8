// The PC character set (code page 437) and its conversion to and from UTF-8.
//
// Screen text is one byte per character cell. Frontends convert it to UTF-8 for text dumps and
// convert typed UTF-8 text back to bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quill::render {

// Unicode character shown for each code. Codes 1-31 and 127 are the adapter's graphic
// characters (smileys, card suits, arrows, house), not control characters. Code 0 is a blank
// cell and reads as a space; 255 is the blank no-break space.
inline constexpr std::array<char32_t, 256> kCp437ToUnicode{{
    U' ', U'☺', U'☻', U'♥', U'♦',  U'♣', U'♠', U'•',       // 00
    U'◘', U'○', U'◙', U'♂', U'♀',  U'♪', U'♫', U'☼',       // 08
    U'►', U'◄', U'↕', U'‼', U'¶',  U'§', U'▬', U'↨',       // 10
    U'↑', U'↓', U'→', U'←', U'∟',  U'↔', U'▲', U'▼',       // 18
    U' ', U'!', U'"', U'#', U'$',  U'%', U'&', U'\'',      // 20
    U'(', U')', U'*', U'+', U',',  U'-', U'.', U'/',       // 28
    U'0', U'1', U'2', U'3', U'4',  U'5', U'6', U'7',       // 30
    U'8', U'9', U':', U';', U'<',  U'=', U'>', U'?',       // 38
    U'@', U'A', U'B', U'C', U'D',  U'E', U'F', U'G',       // 40
    U'H', U'I', U'J', U'K', U'L',  U'M', U'N', U'O',       // 48
    U'P', U'Q', U'R', U'S', U'T',  U'U', U'V', U'W',       // 50
    U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',       // 58
    U'`', U'a', U'b', U'c', U'd',  U'e', U'f', U'g',       // 60
    U'h', U'i', U'j', U'k', U'l',  U'm', U'n', U'o',       // 68
    U'p', U'q', U'r', U's', U't',  U'u', U'v', U'w',       // 70
    U'x', U'y', U'z', U'{', U'|',  U'}', U'~', U'⌂',       // 78
    U'Ç', U'ü', U'é', U'â', U'ä',  U'à', U'å', U'ç',       // 80
    U'ê', U'ë', U'è', U'ï', U'î',  U'ì', U'Ä', U'Å',       // 88
    U'É', U'æ', U'Æ', U'ô', U'ö',  U'ò', U'û', U'ù',       // 90
    U'ÿ', U'Ö', U'Ü', U'¢', U'£',  U'¥', U'₧', U'ƒ',       // 98
    U'á', U'í', U'ó', U'ú', U'ñ',  U'Ñ', U'ª', U'º',       // A0
    U'¿', U'⌐', U'¬', U'½', U'¼',  U'¡', U'«', U'»',       // A8
    U'░', U'▒', U'▓', U'│', U'┤',  U'╡', U'╢', U'╖',       // B0
    U'╕', U'╣', U'║', U'╗', U'╝',  U'╜', U'╛', U'┐',       // B8
    U'└', U'┴', U'┬', U'├', U'─',  U'┼', U'╞', U'╟',       // C0
    U'╚', U'╔', U'╩', U'╦', U'╠',  U'═', U'╬', U'╧',       // C8
    U'╨', U'╤', U'╥', U'╙', U'╘',  U'╒', U'╓', U'╫',       // D0
    U'╪', U'┘', U'┌', U'█', U'▄',  U'▌', U'▐', U'▀',       // D8
    U'α', U'ß', U'Γ', U'π', U'Σ',  U'σ', U'µ', U'τ',       // E0
    U'Φ', U'Θ', U'Ω', U'δ', U'∞',  U'φ', U'ε', U'∩',       // E8
    U'≡', U'±', U'≥', U'≤', U'⌠',  U'⌡', U'÷', U'≈',       // F0
    U'°', U'∙', U'·', U'√', U'ⁿ',  U'²', U'■', U'\u00A0',  // F8
}};

constexpr char32_t cp437ToUnicode(std::uint8_t code) {
    return kCp437ToUnicode[code];
}

// The code whose character is `c`; a space gives 32 (never 0). C0 controls U+0000..U+001F and
// U+007F give their own byte, so typed Enter, Backspace, Tab and Esc stay what they are.
// Characters the code page lacks give nothing.
std::optional<std::uint8_t> unicodeToCp437(char32_t c);

// Appends the character in UTF-8.
void appendUtf8(std::string& out, char32_t c);

// Each byte becomes its character in UTF-8.
std::string cp437ToUtf8(std::string_view cp437);

// Each UTF-8 character becomes its code; a character the code page lacks, and each byte of a
// malformed sequence, becomes '?'.
std::string utf8ToCp437(std::string_view utf8);

}  // namespace quill::render
