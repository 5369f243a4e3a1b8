// How the host's keys become keys of the emulated PC keyboard, in the window and in the web
// page alike. Free of SDL and of the browser: a frontend names each key it receives as a
// HostKey first, so this table can be tested on its own. Printable characters do not come
// through here; they arrive as typed text (UTF-8), which the frontend converts to the PC
// character set.
#pragma once

#include <array>
#include <cstdint>
#include <variant>

#include "console/console.h"

namespace quill::frontend {

// The keys of the host keyboard that the PC keyboard has too, apart from the printable ones.
enum class HostKey : std::uint8_t {
    Enter,
    Escape,
    Backspace,
    Tab,
    Home,
    End,
    PageUp,
    PageDown,
    Up,
    Down,
    Left,
    Right,
    Insert,
    Delete,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
};

struct KeyModifiers {
    bool ctrl = false;
    bool alt = false;
};

// The two keys the frontend keeps for itself; every other key reaches the program.
enum class FrontendCommand : std::uint8_t {
    ToggleFullscreen,  // Alt+Enter
    Screenshot,        // Ctrl+F5
};

// What a key press does: nothing, a key for the program, or a command of the frontend.
using KeyAction = std::variant<std::monostate, KeyPress, FrontendCommand>;

namespace key_table {

constexpr KeyPress character(char c) {
    return {KeyPress::Kind::Character, static_cast<std::uint8_t>(c)};
}
constexpr KeyPress extended(std::uint8_t scanCode) {
    return {KeyPress::Kind::Extended, scanCode};
}

// Scan codes of the two Ctrl combinations the PC keyboard has beyond the program's own list.
inline constexpr std::uint8_t kCtrlPgUp = 132;
inline constexpr std::uint8_t kCtrlPgDn = 118;

// A key with what it delivers alone and with Ctrl held. Where the PC keyboard has no Ctrl code
// of its own, Ctrl makes no difference.
struct Row {
    HostKey key;
    KeyPress plain;
    KeyPress withCtrl;
};

inline constexpr std::array kRows{
    Row{HostKey::Enter, character(ascii::kEnter), character(ascii::kEnter)},
    Row{HostKey::Escape, character(ascii::kEsc), character(ascii::kEsc)},
    Row{HostKey::Backspace, character(ascii::kBackspace), character(ascii::kBackspace)},
    Row{HostKey::Tab, character(ascii::kTab), character(ascii::kTab)},
    Row{HostKey::Home, extended(scan::kHome), extended(scan::kCtrlHome)},
    Row{HostKey::End, extended(scan::kEnd), extended(scan::kCtrlEnd)},
    Row{HostKey::PageUp, extended(scan::kPgUp), extended(kCtrlPgUp)},
    Row{HostKey::PageDown, extended(scan::kPgDn), extended(kCtrlPgDn)},
    Row{HostKey::Up, extended(scan::kUp), extended(scan::kUp)},
    Row{HostKey::Down, extended(scan::kDown), extended(scan::kDown)},
    Row{HostKey::Left, extended(scan::kLeft), extended(scan::kCtrlLeft)},
    Row{HostKey::Right, extended(scan::kRight), extended(scan::kCtrlRight)},
    Row{HostKey::Insert, extended(scan::kIns), extended(scan::kIns)},
    Row{HostKey::Delete, extended(scan::kDel), extended(scan::kDel)},
};

}  // namespace key_table

constexpr bool isFunctionKey(HostKey key) {
    return key >= HostKey::F1 && key <= HostKey::F10;
}

// F1..F10 as 1..10.
constexpr int functionKeyNumber(HostKey key) {
    return static_cast<int>(key) - static_cast<int>(HostKey::F1) + 1;
}

// Alt+Enter and Ctrl+F5 are the frontend's; function keys reach the program as function keys
// (which the console's function-key model handles) whatever modifiers are held.
constexpr KeyAction keyAction(HostKey key, KeyModifiers modifiers) {
    if (key == HostKey::Enter && modifiers.alt) return FrontendCommand::ToggleFullscreen;
    if (key == HostKey::F5 && modifiers.ctrl) return FrontendCommand::Screenshot;
    if (isFunctionKey(key)) {
        return KeyPress{KeyPress::Kind::Function,
                        static_cast<std::uint8_t>(functionKeyNumber(key))};
    }
    for (const key_table::Row& row : key_table::kRows) {
        if (row.key == key) return modifiers.ctrl ? row.withCtrl : row.plain;
    }
    return std::monostate{};
}

}  // namespace quill::frontend
