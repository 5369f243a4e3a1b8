// The bytes a terminal sends for its keys, read as the host keys of key_mapping.h: the escape
// sequences of xterm and its kin (VT220 "~" keys, SS3 keys, modifiers as a second parameter),
// the Linux console's F1-F5 and rxvt's Ctrl variants; typed characters as UTF-8; and the
// terminal's answers to the frontend's questions (its device attributes, its cell size).
//
// A lone Esc cannot be told from the start of a sequence until a moment has passed with no
// byte after it: the parser holds it, and the frontend calls expire() once that moment is over.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "frontend/common/key_mapping.h"

namespace quill::terminal {

struct TypedKey {
    frontend::HostKey key;
    frontend::KeyModifiers modifiers;
    friend bool operator==(const TypedKey& a, const TypedKey& b) {
        return a.key == b.key && a.modifiers.ctrl == b.modifiers.ctrl &&
               a.modifiers.alt == b.modifiers.alt;
    }
};

// One typed character, in UTF-8 (a malformed byte is '?').
struct TypedText {
    std::string utf8;
    friend bool operator==(const TypedText&, const TypedText&) = default;
};

// The terminal's device attributes: whether it draws sixel graphics (attribute 4).
struct DeviceAttributes {
    bool sixel = false;
    friend bool operator==(const DeviceAttributes&, const DeviceAttributes&) = default;
};

// The terminal's cell size in pixels.
struct CellSizeReport {
    int width = 0;
    int height = 0;
    friend bool operator==(const CellSizeReport&, const CellSizeReport&) = default;
};

// Ctrl+L: the user asks for the whole screen to be drawn again.
struct RedrawRequest {
    friend bool operator==(const RedrawRequest&, const RedrawRequest&) = default;
};

using TerminalInput =
    std::variant<TypedKey, TypedText, DeviceAttributes, CellSizeReport, RedrawRequest>;

class KeyParser {
  public:
    // Takes the bytes read and gives what they complete. Bytes of an unfinished sequence (or a
    // lone Esc) are held for the next call.
    std::vector<TerminalInput> feed(std::string_view bytes);
    // True while bytes are held.
    bool holding() const { return !held_.empty(); }
    // No byte came for a moment: a held lone Esc (or Esc Esc) is the Esc key; any other
    // unfinished sequence is dropped.
    std::vector<TerminalInput> expire();

  private:
    std::string held_;
    bool afterReturn_ = false;  // the last key was a carriage return (a following LF is its)
};

}  // namespace quill::terminal
