/*
 * Turns environment variables, read through a lookup the caller passes in, into a complete
 * TerminalSettings. The defaults for sound and colours are first worked out from variables that
 * describe the session, then each setting is matched against its own short table of words. A word
 * outside the table leaves a message in `problems` and the default in place, so a bad value never
 * stops the others from being read.
 */
#include "frontend/terminal/terminal_settings.h"

#include <array>
#include <utility>

namespace quill::terminal {

namespace {

// The value named by a setting's text among `choices`, or `fallback` with a problem reported.
template <class T, std::size_t N>
T chosen(const SettingLookup& setting, std::string_view name,
         const std::array<std::pair<std::string_view, T>, N>& choices, T fallback,
         std::vector<std::string>& problems) {
    const auto text = setting(name);
    // An unset variable is no problem: it takes the fallback without a message.
    if (!text) return fallback;
    for (const auto& [word, value] : choices) {
        // The match is exact, case included: "Bell" is not "bell" and ends in a message.
        if (*text == word) return value;
    }
    std::string known;
    for (const auto& choice : choices)
        known += (known.empty() ? "" : ", ") + std::string(choice.first);
    // For example "QUIL_TERMINAL_BLINK=on is none of blink, steady", the words in table order.
    problems.push_back(std::string(name) + "=" + *text + " is none of " + known);
    return fallback;
}

}  // namespace

TerminalSettings terminalSettings(const SettingLookup& setting,
                                  std::vector<std::string>& problems) {
    TerminalSettings settings;
    // Only the presence of SSH_CONNECTION counts, not its text; an explicit QUIL_TERMINAL_SOUND
    // still wins, as this is just the fallback.
    const TerminalSound sound =
        setting("SSH_CONNECTION") ? TerminalSound::Bell : TerminalSound::Speaker;
    settings.sound =
        chosen(setting, "QUIL_TERMINAL_SOUND",
               std::array{std::pair{std::string_view("speaker"), TerminalSound::Speaker},
                          std::pair{std::string_view("bell"), TerminalSound::Bell},
                          std::pair{std::string_view("none"), TerminalSound::Silent}},
               sound, problems);
    const auto colorterm = setting("COLORTERM");
    const auto term = setting("TERM");
    // The views point into `colorterm` and `term`, so both strings must stay alive through this
    // call.
    const ColourDepth announced =
        announcedColourDepth(colorterm ? std::optional<std::string_view>(*colorterm) : std::nullopt,
                             term ? std::optional<std::string_view>(*term) : std::nullopt);
    settings.colours =
        chosen(setting, "QUIL_TERMINAL_COLOURS",
               std::array{std::pair{std::string_view("16"), ColourDepth::Ansi16},
                          std::pair{std::string_view("256"), ColourDepth::Indexed256},
                          std::pair{std::string_view("24bit"), ColourDepth::Direct}},
               announced, problems);
    settings.blink = chosen(setting, "QUIL_TERMINAL_BLINK",
                            std::array{std::pair{std::string_view("blink"), true},
                                       std::pair{std::string_view("steady"), false}},
                            true, problems);
    settings.sixel = chosen(setting, "QUIL_TERMINAL_GRAPHICS",
                            std::array{std::pair{std::string_view("auto"), true},
                                       std::pair{std::string_view("blocks"), false}},
                            true, problems);
    return settings;
}

}  // namespace quill::terminal
