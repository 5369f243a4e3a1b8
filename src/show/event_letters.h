// The command letters of a show's events: the letter after an event's start time says what the
// event does. The editor's forms, the player's actions and the checker's rules each keep a
// table with one row for every letter, in the order of EventLetter, and check it at compile time
// with oneRowPerLetter: a letter added here stops the build until each table says what it does
// with it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace quill {

enum class EventLetter : std::uint8_t {
    Link,         // "L": another show file replaces the events
    Overlay,      // "O": a screen image, or a picture into a slot
    Background,   // "B"
    Horizon,      // "V": the lowest row moved pictures are drawn on
    Palette,      // "C"
    Music,        // "P"
    Move,         // "M": a slot's picture drawn at a place
    Animate,      // "A": a slot's picture moved in steps
    Text,         // "T"
    Question,     // "Q"
    Wait,         // "W": a prompt and a key
    Reset,        // "R": the show clock starts again from 0
    FreshScreen,  // "F"
};

inline constexpr std::size_t kEventLetterCount = 13;

// The letter each EventLetter is stored as, in EventLetter's order.
inline constexpr std::array<char, kEventLetterCount> kEventLetterChars{
    'L', 'O', 'B', 'V', 'C', 'P', 'M', 'A', 'T', 'Q', 'W', 'R', 'F'};

constexpr std::size_t letterIndex(EventLetter letter) {
    return static_cast<std::size_t>(letter);
}

constexpr char letterChar(EventLetter letter) {
    return kEventLetterChars[letterIndex(letter)];
}

// The event letter stored as `c` (upper case only); nullopt for any other character.
constexpr std::optional<EventLetter> eventLetter(char c) {
    for (std::size_t i = 0; i < kEventLetterCount; ++i)
        if (kEventLetterChars[i] == c) return static_cast<EventLetter>(i);
    return std::nullopt;
}

// Whether a table keyed by letter has one row for each letter, row i for the letter of index i,
// so that a row is found by letterIndex. A row is anything with a member `letter`.
template <class Row, std::size_t N>
constexpr bool oneRowPerLetter(const std::array<Row, N>& rows) {
    if (N != kEventLetterCount) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (letterIndex(rows[i].letter) != i) return false;
    return true;
}

// Each letter is stored as a character of its own, and EventLetter has a character for each.
constexpr bool distinctLetters() {
    for (std::size_t i = 0; i < kEventLetterCount; ++i)
        if (eventLetter(kEventLetterChars[i]) != static_cast<EventLetter>(i)) return false;
    return true;
}
static_assert(distinctLetters());
static_assert(letterIndex(EventLetter::FreshScreen) + 1 == kEventLetterCount,
              "kEventLetterCount and kEventLetterChars follow EventLetter");

}  // namespace quill
