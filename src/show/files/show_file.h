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
#include "show/editor/show_event_table.h"

namespace quill {

class ShowEditor;

inline constexpr int kShowFileNumber = 1;
inline constexpr std::string_view kShowExtension = ".SHW";
inline constexpr std::size_t kMaxRecordLength = 255;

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
// Errors: 55 (the file is open), 61, 64, 67, 70, 71 and the host's other failures.
void WriteShowFile(Console& console, ShowEventTable& table, std::string_view name);

// At the program's end: when the host asks for rescue files, writes `events` as a show file
// named RESCUE.SHW on the current drive (RESCUE1.SHW … when the name is taken; never over an
// existing file) and says so on standard error, and with `onScreen` also on the screen (below
// a fatal error report). A failure is reported the same way with its reason. Not a program
// step: it works after the machine has been switched off and raises nothing.
void RescueShowFile(Console& console, std::span<const ShowEvent> events, bool onScreen) noexcept;

// The editor's file commands, run as the handlers of F3 to F6. Each ends at the editor's
// redraw (Jump to DrawEditorScreen), except a Clear that is not confirmed, which blanks rows 2
// to 5 and waits again (Jump to WaitForCommandKey). Their errors go to the handler in force.
//
// Load: reads a name after "ENTER NAME OF SLIDE SHOW TO LOAD? " on row 1, blanks row 1, makes
// ShowFileName(name) the CurrentShowName (before the file is opened) and reads that file.
[[noreturn]] void LoadCommand(ShowEditor& editor);
// Save: with no events only redraws. Asks "IS NAME OF FILE CORRECT (Y/N))" on row 2 (the keys
// typed before it dropped: ShowEditor::askToConfirm) until the key is Y, y, N or n (N: a new
// name after "ENTER FILE NAME TO SAVE? " on row 1), appends ".SHW" to the name when it holds no
// full stop and writes the show to it.
[[noreturn]] void SaveCommand(ShowEditor& editor);
// Clear: "CLEAR CURRENT SHOW FILE (Y/N)", asked as Save asks; Y or y empties the name, the
// count text and events 1 to N, and the count; any other key changes nothing.
[[noreturn]] void ClearCommand(ShowEditor& editor);
// Files: "DIRECTORY FOR DRIVE"; the key (Enter stands for b) is the drive letter of the
// pattern "X:*.*" listed on a cleared screen, then "HIT ANY KEY TO CONTINUE".
[[noreturn]] void FilesCommand(ShowEditor& editor);

}  // namespace quill
