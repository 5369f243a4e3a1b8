// The show in memory: up to 200 timed events as texts, the count, and the show's name.
//
// Each event is one text: start time, "\", command letter, and (except for "R" and "F") "\" and
// the details, for example ‘20\M\A#2\ 100, 50’. Slot 0 holds the count text; events live in
// slots 1 to 200. The editor owns one table and passes it by reference; none of these
// operations fails, and none writes outside slots 0 to 200 whatever eventNumber holds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "show/event_letters.h"

namespace quill {

inline constexpr int MAX_SHOW_EVENTS = 200;

using ShowEvent = std::string;

struct ShowEventTable {
    // Slot 0: the count text (empty after ClearShowEventTable until an Edit command ends).
    // Slots 1 to 200: events; a slot without an event holds the empty text. Slots above the
    // count keep their texts.
    std::array<ShowEvent, MAX_SHOW_EVENTS + 1> slots{};
    // Outside the Edit command: the event count (events are slots 1 to eventNumber). During it:
    // the number of the event the next command writes (events are slots 1 to eventNumber - 1).
    std::int16_t eventNumber = 0;
    // The show's name, empty when none has been given.
    std::string CurrentShowName;
    // The events as a show file last held them: those read by the last load (all of them, or
    // as many as a file that ended early held) or written by the last save; empty after the
    // table was emptied. What differs from these is unsaved.
    std::vector<ShowEvent> storedEvents;
};

// Empties every slot (slot 0 included), the name and the stored events; eventNumber becomes 0.
void ClearShowEventTable(ShowEventTable& table);

// Outside the Edit command: the show's events, slots 1 to eventNumber (taken as 0 to 200).
std::vector<ShowEvent> CurrentEvents(const ShowEventTable& table);

// Every character whose code is above 96 becomes the one 32 lower: "a"–"z" become "A"–"Z",
// and codes 123 to 255 move down too ("{" → "[", "|" → "\").
std::string UpperCase(std::string_view text);

// Appends UpperCase(text) to slot eventNumber and returns UpperCase(text). Slot 0 is never an
// event, so for an eventNumber outside 1 to 200 nothing is appended (the text is still returned).
std::string AppendUpperCase(ShowEventTable& table, std::string_view text);

// Sort key of an event: the numeric value of the first four characters of its text (0 for an
// empty or non-numeric start), so ‘12345\F’ has key 1234.
Single EventTimeKey(std::string_view slotText);

// Removes event k during the Edit command (n = eventNumber): slots k to n - 1 take the texts
// of the slots above them, slot n becomes empty and eventNumber becomes n - 1. A k at or above
// n names no event and changes nothing, and so does a k outside 1 to 200 (slot 0 is never
// touched); the editor refuses both with a beep.
// Slots above 200 do not exist: with n above 200, slot 200 is the one emptied.
void DeleteShowEvent(ShowEventTable& table, long k);

// Removes the empty slots among events 1 to n - 1 (n = eventNumber, taken as at most 201),
// keeping the order of the others, and empties the slots they leave; eventNumber becomes one
// above the last event kept (1 when none is left). Slot 0 is never looked at; with n at most 1
// nothing changes.
void CompactShowEvents(ShowEventTable& table);

// Orders events 1 to n - 1 (n = eventNumber, taken as at most 201) by EventTimeKey, ascending.
// Only a strictly smaller key moves an event, so events with equal keys keep their order.
// Each key is computed once.
void SortShowEvents(ShowEventTable& table);

// Slot 0 becomes the number-to-text conversion of eventNumber: " 0", " 12", " 200".
void SetCountText(ShowEventTable& table);

}  // namespace quill
