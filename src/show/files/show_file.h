// ShowFile: a show on disk, one line per record of the show event table. Each line is the
// record's text in double quotes and CR LF: first the count record (the event count as the
// number-to-text conversion writes it, " 12"), then events 1 to N; after the last line one
// 0x1A byte. The file is always console file number 1 and is open only inside these two
// operations, with the function-key events held, so no command starts while it is open.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "show/show_event_table.h"

namespace quill {

inline constexpr int kShowFileNumber = 1;
inline constexpr std::string_view kShowExtension = ".SHW";
inline constexpr std::size_t kMaxRecordLength = 255;
inline constexpr std::size_t kMaxExtensionLength = 3;

// The name as typed, with ".SHW" appended when it holds no full stop anywhere.
std::string ShowFileName(std::string_view typed);

// The records of a show file of these events: the count record (the count as the
// number-to-text conversion writes it), then each event as a record holds it (cut at 255
// characters, a double quote written as an apostrophe), so every record reads back as one.
std::vector<std::string> ShowFileRecords(std::span<const ShowEvent> events);

// Reads the named show file into the table: the count record into slot 0, its numeric value
// (rounded) as the event count, then that many events into slots 1 to N. A count above 200
// reads 200 events, a negative one none; the count text keeps what the file held. Slots above
// N keep their texts. CurrentShowName is not touched. Errors go to the handler in force: 53,
// 64, 71, 75 before anything changes; 62 when the file ends early: the count text and the
// events read so far have then replaced the table's, and the event count is the number of
// events read. Once the count record is read, however the reading ends, the events in the table
// are the table's stored events (what a show file holds, not unsaved work).
void ReadShowFile(Console& console, ShowEventTable& table, std::string_view name);

// Writes the table's events 1 to eventNumber to the named file, replacing any file of that
// name once the new one is complete (a failed write leaves the old file). The count record is
// the count of the events written (the count text may be a hand-made file's or a cut-off
// read's). The records are ShowFileRecords'. Once the file is complete the events written are
// the table's stored events; a failed write leaves those as they were.
// Errors: 55 (the file is open), 61, 64, 67, 70, 71 and the host's other failures. A name
// whose extension has more than 3 characters is a bad file name (64) here, as one with more
// than 8 before the full stop is: DOS would drop the rest and write over another file (a
// show saved as "BOAT.PICb9" would replace the picture BOAT.PIC). Nothing is written then.
void WriteShowFile(Console& console, ShowEventTable& table, std::string_view name);

// At the program's end: when the host asks for rescue files, writes `events` as a show file
// named RESCUE.SHW on the current drive (RESCUE1.SHW … when the name is taken; never over an
// existing file) and says so on standard error, and with `onScreen` also on the screen (below
// a fatal error report). A failure is reported the same way with its reason. Not a program
// step: it works after the machine has been switched off and raises nothing.
void RescueShowFile(Console& console, std::span<const ShowEvent> events, bool onScreen) noexcept;

}  // namespace quill
