// The terminal frontend's settings, from the environment:
//   QUIL_TERMINAL_SOUND    speaker (SDL's audio on this machine), bell (the terminal's bell
//                          for beeps, music silent) or none; by default bell when
//                          SSH_CONNECTION is set (the machine's sound would reach nobody),
//                          else speaker
//   QUIL_TERMINAL_COLOURS  16, 256 or 24bit; by default what COLORTERM and TERM announce
//   QUIL_TERMINAL_BLINK    blink (the terminal's blink) or steady; by default blink
//   QUIL_TERMINAL_GRAPHICS auto (sixel where the terminal draws it, else half blocks) or
//                          blocks; by default auto
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/terminal/terminal_colours.h"

namespace quill::terminal {

enum class TerminalSound { Speaker, Bell, Silent };

struct TerminalSettings {
    TerminalSound sound = TerminalSound::Speaker;
    ColourDepth colours = ColourDepth::Ansi16;
    bool blink = true;
    bool sixel = true;  // sixel is used where the terminal draws it
};

// An environment variable's value, or nothing when it is not set.
using SettingLookup = std::function<std::optional<std::string>(std::string_view)>;

// The settings; a value that names nothing is reported in `problems` (one message each) and
// the default is used.
TerminalSettings terminalSettings(const SettingLookup& setting, std::vector<std::string>& problems);

}  // namespace quill::terminal
