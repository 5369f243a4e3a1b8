// DOS files of the console: sequential files under numbers, deleting, renaming and the
// directory listing. Names are DOS names (dos_name.h) on the drives of the
// drive map (drives.h). Each operation is one program step. Errors: BadFileName (64) for a
// name that is not valid or names a device, DiskNotReady (71) for a drive without a disk,
// FileNotFound (53), FileAlreadyOpen (55) for a file that another number writes or that may
// not be touched while it is open, and the host failures of disk_failure.h.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "console/dos/file_table.h"
#include "console/roles/screen.h"

namespace quill {

class ConsoleCore;
class Drives;

// What became of a rescue file (Files::writeRescueFile).
struct RescueFile {
    enum class Outcome : std::uint8_t {
        NotWanted,  // the host asks for no rescue files: nothing was tried
        Written,
        Failed,
    };
    Outcome outcome = Outcome::NotWanted;
    std::string dosName;   // Written: the DOS name with its drive, "C:RESCUE.SHW"
    std::string hostPath;  // Written: the host file; Failed: the drive's directory, if it has one
    std::string reason;    // Failed: why, in the host's words ("Read-only file system")
};

class Files {
  public:
    Files(ConsoleCore& core, Drives& drives);

    // Opens a file under a number 1..15 that is not open (else BadFileNumber, 52). Input: the
    // file must exist (53) and not be open for output (55); a file the host does not let us
    // read is PathFileAccessError (75). Output: the file must not be open under any number (55)
    // and an existing file of the name must not be read-only (DiskWriteProtect, 70). It is
    // written under a temporary name beside the old file, which stays as it was until the new
    // one is closed complete; a new file gets its name in upper case. No room for the new
    // directory entry is TooManyFiles (67).
    void openFile(FileMode mode, int number, std::string_view name);

    // Reads of a file open for input (52 when the number is not open, BadFileMode 54 when it is
    // open for output); at the end of the file they raise InputPastEnd (62). See input_text.h.
    std::string readItem(int number);  // the next item, for a text variable
    Single readNumber(int number);     // the next item's numeric value, for a number
    // The rest of the line (see InputText::readLine).
    std::string readFileLine(int number, LineEnds ends = LineEnds::CarriageReturn);
    bool atEndOfFile(int number);  // the next byte is 0x1A or there is none

    // Writes to a file open for output (52 / 54 as above). writeItems writes texts as they
    // are and numbers with their sign position and one blank after, then CR LF for a line
    // break; there is no line width. writeQuoted writes each text in double quotes and each
    // number without its leading blank, separated by commas, then CR LF.
    void writeItems(int number, std::initializer_list<PrintItem> items,
                    LineEnd end = LineEnd::Stay);
    void writeQuoted(int number, std::initializer_list<PrintItem> items);

    // Closes every open file; a file open for output gets one 0x1A byte at its end and then
    // replaces the old file of its name in one rename. A file whose writing failed is dropped
    // instead, so the old file stays. The print job ends too. A failure to complete a file is
    // raised after all are closed (the old file then stays too).
    void closeFiles();

    // 53 when the file is missing, 55 when it (or, renaming, the new name) is open. Renaming:
    // 58 when a file of the new name exists; both names must be on one drive (64 otherwise);
    // the file takes the new name in upper case.
    void deleteFile(std::string_view name);
    void renameFile(std::string_view oldName, std::string_view newName);
    // Gives a file the name of another in one host rename, so that no moment is without a
    // file of that name: an existing file of the new name is replaced (keeping its host
    // spelling; a read-only one raises DiskWriteProtect, 70), else the file takes the new
    // name in upper case. 53 when the old file is missing; 64 for names on two drives; 55 when
    // either file is open.
    void replaceFile(std::string_view oldName, std::string_view newName);
    // Whether a file of the name exists (64 for a bad name, 71 for a drive without a disk).
    bool fileExists(std::string_view name);
    // Removes a file if it exists, is not open and is not read-only, and raises nothing: for
    // clearing away a scratch file however the activity that wrote it ends, even while an error
    // handler unwinds it. Not a program step (no step boundary, no error handler); true when a
    // file was removed.
    bool discardFile(std::string_view name) noexcept;

    // The last resort for unsaved work when the program ends: writes `records` as a text file of
    // quoted records (each as writeQuoted writes one text, then the 0x1A byte) under a new name
    // on the current drive: `stem` and `extension` ("RESCUE", ".SHW"), else stem1, stem2 …
    // up to stem99 (8 characters at most), never over an existing file of any spelling (the
    // file is created exclusively, so a file made meanwhile is not replaced either). A file
    // that cannot be written completely is removed again. Not a program step: no step
    // boundary, no error handler, no error raised, and it works after the machine has been
    // switched off. Nothing is tried unless the host asks for rescue files
    // (ConsolePorts::rescueUnsavedWork).
    RescueFile writeRescueFile(std::string_view stem, std::string_view extension,
                               std::span<const std::string> records) noexcept;

    // Writes, from the cursor, the 12-character entry of every file that matches the pattern
    // (say "B:*.*"), in name order; after each one blank when 13 more columns fit in the row,
    // else a line break; after the last a line break unless the cursor is in column 1. No
    // match raises FileNotFound (53).
    void listDirectory(std::string_view pattern);

  private:
    ConsoleCore& core_;
    Drives& drives_;
    FileTable table_;
};

}  // namespace quill
