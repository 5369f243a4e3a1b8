// What the player makes of an event's text: the fields each letter's action takes out of it
// and the values it computes from them before it touches the screen. The run loop and the
// actions use these, and so does the show checker, so both read an event the same way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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
