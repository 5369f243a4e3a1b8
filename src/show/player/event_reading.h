// What the player makes of an event's text: the fields each letter's action takes out of it
// and the values it computes from them before it touches the screen. The run loop and the
// actions use these, and so does the show checker, so both read an event the same way.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "show/player/event_fields.h"

namespace quill {

// Clock values run from 0 to 3599 (the hours are not counted): a start time at or above this
// is never reached.
inline constexpr Single kNeverReachedStartTime{3600};

// The event split at its first "\"; nullopt for a text without one, which the run reports as
// "ERROR IN RUN FILE".
std::optional<EventText> splitEvent(std::string_view text);
// The numeric value of the text before the first "\".
Single startTime(const EventText& event);

// "O": a screen image's file name, or a picture's file name and the slot number (the value
// of the text's last character).
struct ImageLoad {
    std::string_view file;
    bool picture = false;
    Single slotNumber;
};
ImageLoad imageLoad(const EventText& event);

// "M": the slot number and the place.
struct Move {
    Single slotNumber;
    Single x, y;
};
Move pictureMove(const EventText& event);

// The most steps an animation takes; a rounded count beyond it is an overflow, so no event
// keeps the player drawing for days.
inline constexpr long kMostAnimationSteps = 32767;

// "A": the slot number, the start and end places and the step count (the increments divide
// by it exactly, the loop runs it rounded).
struct Animation {
    Single slotNumber;
    Single x1, y1, x2, y2;
    Single steps;
};
Animation animation(const EventText& event);

// Whether a field's number names picture slot 1, 2 or 3 (moves and animations with any other
// number draw nothing).
bool namesPictureSlot(Single number);

// An animation's path: from (x, y) `count` steps of (dx, dy).
struct AnimationPath {
    Single x;
    Single y;
    Single dx;
    Single dy;
    long count = 0;
};

// The path the player steps an animation along: the increments (x2 - x1) / s and (y2 - y1) / s
// in single precision and s rounded as the count; or the error the numbers stop it with before
// its first step: a step count of 0 divides by zero, an increment beyond the range or more than
// kMostAnimationSteps steps is an overflow.
std::variant<AnimationPath, ErrorCode> animationPath(const Animation& a);

// The error the numbers of a move or an animation stop the player with, in the order it meets
// them: with a picture slot, the clipping at the first place; for an animation then its path and
// each step's place and clipping. nullopt when they stay in range. The clipping of a place past
// about 8.5E+37 overflows (its width (320 - x) * 2), whatever picture the slot holds: a picture's
// size only changes where it is cut. (A clipped size beyond 16 bits, which only a picture whose
// width or rows word is 32766 or more can give, depends on the slot and is not told here.)
std::optional<ErrorCode> numbersError(const Move& m);
std::optional<ErrorCode> numbersError(const Animation& a);

// "T" and "Q": where the text (or question) starts and what it is; "C" as the column centres
// it on the 40-column screen. A question also has the answer it expects.
struct PlacedText {
    Single row;
    Single column;
    std::string_view text;
    std::string_view answer;  // questions only
    bool centred = false;     // the column was "C"
};
PlacedText placedText(const EventText& event);
PlacedText question(const EventText& event);
// "W": the prompt, centred on row 25.
PlacedText waitPrompt(const EventText& event);

// "P": what the music player is given: "MB" (background) and the details.
std::string musicString(const EventText& event);

// "L": the linked show's file name, extension included.
std::string_view linkedShow(const EventText& event);

}  // namespace quill
