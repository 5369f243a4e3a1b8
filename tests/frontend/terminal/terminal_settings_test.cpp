/*
 * Checks how terminalSettings chooses sound, colours, blinking and sixel from environment
 * variables. Each case holds a small environment in a map, which the test passes in as a lookup
 * function, so the real environment of the process plays no part. The settings are compared field
 * by field, and the problems reported along the way are counted.
 */
#include "frontend/terminal/terminal_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

namespace quill::terminal {
namespace {

struct SettingsCase {
    std::string name;
    std::map<std::string, std::string> environment;
    TerminalSound sound;
    ColourDepth colours;
    bool blink;
    bool sixel;
    // How many problems must be reported; their wording is not compared.
    std::size_t problems;
    friend void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }
};

class TerminalSettingsTest : public testing::TestWithParam<SettingsCase> {};

TEST_P(TerminalSettingsTest, ComeFromTheEnvironment) {
    const SettingsCase& c = GetParam();
    std::vector<std::string> problems;
    const TerminalSettings settings = terminalSettings(
        [&c](std::string_view name) -> std::optional<std::string> {
            // The map's keys are std::string and its default ordering takes no string_view, hence
            // the conversion.
            const auto found = c.environment.find(std::string(name));
            // A variable the case does not list is reported as unset, which is how LocalDefaults
            // gets the defaults.
            if (found == c.environment.end()) return std::nullopt;
            return found->second;
        },
        problems);
    EXPECT_EQ(settings.sound, c.sound);
    EXPECT_EQ(settings.colours, c.colours);
    EXPECT_EQ(settings.blink, c.blink);
    EXPECT_EQ(settings.sixel, c.sixel);
    EXPECT_EQ(problems.size(), c.problems);
}

using S = TerminalSound;
using D = ColourDepth;

// The cases fix which source wins. An SSH connection turns the sound to the bell, but
// QUIL_TERMINAL_SOUND overrides that. COLORTERM counts before TERM, so truecolor gives Direct
// despite xterm-256color, and QUIL_TERMINAL_COLOURS overrides TERM. A refused value falls back to
// what the rest of the environment gives: with "24-bit" refused, screen-256color still yields
// Indexed256, not Ansi16.
INSTANTIATE_TEST_SUITE_P(
    Environments, TerminalSettingsTest,
    testing::Values(
        SettingsCase{"LocalDefaults", {}, S::Speaker, D::Ansi16, true, true, 0},
        SettingsCase{"OverSshTheBell",
                     {{"SSH_CONNECTION", "10.0.0.2 5 10.0.0.1 22"}},
                     S::Bell,
                     D::Ansi16,
                     true,
                     true,
                     0},
        SettingsCase{"OverSshTheSpeakerAsked",
                     {{"SSH_CONNECTION", "x"}, {"QUIL_TERMINAL_SOUND", "speaker"}},
                     S::Speaker,
                     D::Ansi16,
                     true,
                     true,
                     0},
        SettingsCase{
            "Silent", {{"QUIL_TERMINAL_SOUND", "none"}}, S::Silent, D::Ansi16, true, true, 0},
        SettingsCase{"AnnouncedColours",
                     {{"COLORTERM", "truecolor"}, {"TERM", "xterm-256color"}},
                     S::Speaker,
                     D::Direct,
                     true,
                     true,
                     0},
        SettingsCase{"ColoursAsked",
                     {{"TERM", "xterm-256color"}, {"QUIL_TERMINAL_COLOURS", "16"}},
                     S::Speaker,
                     D::Ansi16,
                     true,
                     true,
                     0},
        SettingsCase{"SteadyAndBlocks",
                     {{"QUIL_TERMINAL_BLINK", "steady"}, {"QUIL_TERMINAL_GRAPHICS", "blocks"}},
                     S::Speaker,
                     D::Ansi16,
                     false,
                     false,
                     0},
        SettingsCase{"BadValuesReportedDefaultsKept",
                     {{"TERM", "screen-256color"},
                      {"QUIL_TERMINAL_SOUND", "loud"},
                      {"QUIL_TERMINAL_COLOURS", "24-bit"},
                      {"QUIL_TERMINAL_BLINK", ""}},
                     S::Speaker,
                     D::Indexed256,
                     true,
                     true,
                     3}));

}  // namespace
}  // namespace quill::terminal
