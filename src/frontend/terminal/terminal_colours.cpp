/*
 * Chooses a colour depth from the terminal's environment values and writes adapter colours as SGR
 * parameters in that depth. COLORTERM is compared whole and looked at first; TERM need only
 * contain its mark, as "xterm-256color" does.
 */
#include "frontend/terminal/terminal_colours.h"

namespace quill::terminal {

ColourDepth announcedColourDepth(std::optional<std::string_view> colorterm,
                                 std::optional<std::string_view> term) {
    if (colorterm && (*colorterm == "truecolor" || *colorterm == "24bit")) {
        return ColourDepth::Direct;
    }
    if (term && term->find("256color") != std::string_view::npos) return ColourDepth::Indexed256;
    return ColourDepth::Ansi16;
}

void appendColourParameters(std::string& out, int adapter, bool foreground, ColourDepth depth) {
    switch (depth) {
        case ColourDepth::Direct: {
            const cga::Rgb c = cga::kAdapterColours[static_cast<std::size_t>(adapter & 15)];
            out += foreground ? "38;2;" : "48;2;";
            out += std::to_string(c.r) + ';' + std::to_string(c.g) + ';' + std::to_string(c.b);
            return;
        }
        case ColourDepth::Indexed256:
            out += foreground ? "38;5;" : "48;5;";
            out += std::to_string(kIndexedAdapterColours[static_cast<std::size_t>(adapter & 15)]);
            return;
        case ColourDepth::Ansi16: {
            // Bit 3 picks the bright set and the low bits are reordered for ANSI. Adapter colour
            // 12 is 90 + 1 = 91 as foreground and 101 as background.
            const int base = (adapter & 8) ? (foreground ? 90 : 100) : (foreground ? 30 : 40);
            out += std::to_string(base + ansiColour(adapter));
            return;
        }
    }
}

}  // namespace quill::terminal
