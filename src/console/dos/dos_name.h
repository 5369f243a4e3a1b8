// DOS file names: an optional drive letter and colon, a name of 1 to 8 characters and an
// optional full stop and extension, of which only the first 3 characters count. There are no
// directories. Pure functions; the console raises BadFileName (64) where they refuse a name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quill {

struct DosName {
    std::optional<char> drive;  // 'A'..'Z' when the name carries a drive letter
    std::string name;           // 1..8 characters, upper case
    std::string extension;      // 0..3 characters, upper case

    // "NAME.EXT", or "NAME" when the extension is empty: the form a host file is given.
    std::string fileName() const;
    friend bool operator==(const DosName&, const DosName&) = default;
};

// Parses a name that must denote one disk file. Refused (nullopt): an empty name, a full stop
// in first place, more than 8 characters before the full stop (or in a name without one), a
// directory part ("\" or "/"), a colon other than the drive's, a control character or a byte
// above 126, a blank inside a part, the characters * ? " < > | + = ; , [ ], a full stop among
// the extension's 3 counted characters, and the device names (CON, PRN, AUX, NUL, COM1-COM4,
// LPT1-LPT3, CLOCK$, with or without an extension). Blanks that end the name or the extension
// are padding and dropped; characters after the extension's third are ignored. Letters are
// made upper case.
std::optional<DosName> parseDosName(std::string_view text);

// Parses a directory pattern: like a name, but "*" and "?" are allowed. A "*" stands for the
// rest of its part. A pattern of a drive letter alone, or the empty pattern, means "*.*".
std::optional<DosName> parseDosPattern(std::string_view text);

// Whether the name (without its extension) is one of the DOS device names.
bool isDeviceName(std::string_view name);

// Whether a name matches a pattern: each of the 8 + 3 blank-padded positions is equal, or is
// "?" in the pattern.
bool matchesPattern(const DosName& pattern, const DosName& name);

// The 12-character directory entry: the name padded with blanks to 8, a full stop (a blank
// when the extension is empty), the extension padded to 3.
std::string listingEntry(const DosName& name);

// The DOS name that a host file name stands for, when it is exactly one (case aside): "demo.shw"
// is DEMO.SHW, while "notes.text" or "a b" stand for none.
std::optional<DosName> dosNameOfHostFile(std::string_view hostName);

}  // namespace quill
