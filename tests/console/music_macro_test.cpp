#include "console/text/music_macro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace quill {
namespace {

// Frequencies of the equal-tempered scale, A of octave 2 at 440 Hz.
constexpr double kC4 = 1046.5022612;
constexpr double kCSharp4 = 1108.7305239;
constexpr double kEFlat4 = 1244.5079349;
constexpr double kC0 = 65.4063913;
constexpr double kB6 = 7902.1328201;
constexpr double kC6 = 4186.0090448;

struct TuneCase {
    const char* text;
    std::vector<MusicNote> notes;  // frequency, sounding seconds, gap seconds
};

void PrintTo(const TuneCase& c, std::ostream* os) {
    *os << "'" << c.text << "'";
}

class MusicTones : public ::testing::TestWithParam<TuneCase> {};

TEST_P(MusicTones, FromDefaultState) {
    const auto tune = parseTune(GetParam().text, MusicState{});
    ASSERT_TRUE(tune) << GetParam().text;
    const auto& want = GetParam().notes;
    ASSERT_EQ(tune->notes.size(), want.size()) << GetParam().text;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(tune->notes[i].frequency, want[i].frequency, 1e-6)
            << GetParam().text << " #" << i;
        EXPECT_NEAR(tune->notes[i].sounding, want[i].sounding, 1e-9)
            << GetParam().text << " #" << i;
        EXPECT_NEAR(tune->notes[i].gap, want[i].gap, 1e-9) << GetParam().text << " #" << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, MusicTones,
    ::testing::Values(
        // T120 L4 O4 MN: a quarter note is half a second, 7/8 sounding.
        TuneCase{"C", {{kC4, 0.4375, 0.0625}}}, TuneCase{"O2A", {{440.0, 0.4375, 0.0625}}},
        TuneCase{"O6C", {{kC6, 0.4375, 0.0625}}},
        TuneCase{"C# C+ D- E-",
                 {{kCSharp4, 0.4375, 0.0625},
                  {kCSharp4, 0.4375, 0.0625},
                  {kCSharp4, 0.4375, 0.0625},
                  {kEFlat4, 0.4375, 0.0625}}},
        // Own lengths (0: the default), dots multiplying by 3/2 each, lower case and blanks.
        TuneCase{"c8 C0 c64",
                 {{kC4, 0.21875, 0.03125}, {kC4, 0.4375, 0.0625}, {kC4, 0.02734375, 0.00390625}}},
        TuneCase{"C8. C4..", {{kC4, 0.328125, 0.046875}, {kC4, 0.984375, 0.140625}}},
        // L, T, ML, MS, MN.
        TuneCase{"L8 ML C", {{kC4, 0.25, 0}}},
        TuneCase{"T60 MS C MN C", {{kC4, 0.75, 0.25}, {kC4, 0.875, 0.125}}},
        TuneCase{"t255 l1 ml c", {{kC4, 240.0 / 255, 0}}},
        // Rests are never shortened.
        TuneCase{"P4 P8. MS P2", {{0, 0.5, 0}, {0, 0.375, 0}, {0, 1.0, 0}}},
        // N: 0 a rest of the default length, n in octave (n-1) div 12.
        TuneCase{"N0 N1 N84 L2 N49",
                 {{0, 0.5, 0}, {kC0, 0.4375, 0.0625}, {kB6, 0.4375, 0.0625}, {kC4, 0.875, 0.125}}},
        TuneCase{"N1.", {{kC0, 0.65625, 0.09375}}},
        // MF and MB make no note.
        TuneCase{"MB MF", {}}, TuneCase{"", {}}, TuneCase{"   ", {}}));

TEST(MusicState, SettingsAndModeCarryToTheNextTune) {
    const auto first = parseTune("MB T60 L2 O2 MS", MusicState{});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->state, (MusicState{60, 2, 2, Articulation::Staccato, false}));
    const auto second = parseTune("A", first->state);
    ASSERT_TRUE(second);
    ASSERT_EQ(second->notes.size(), 1u);
    EXPECT_NEAR(second->notes[0].frequency, 440.0, 1e-9);
    EXPECT_NEAR(second->notes[0].sounding, 1.5, 1e-9);
    EXPECT_NEAR(second->notes[0].gap, 0.5, 1e-9);
    EXPECT_FALSE(second->state.foreground);
}

// Dots after the sixteenth add nothing, so no note, rest or numbered note lasts forever.
TEST(MusicDots, CappedAtSixteen_NoteLengthsStayFinite) {
    for (const std::string note : {"C", "P4", "N1"}) {
        const auto sixteen = parseTune(note + std::string(16, '.'), MusicState{});
        const auto many = parseTune(note + std::string(5000, '.'), MusicState{});
        ASSERT_TRUE(sixteen && many) << note;
        const double seconds = many->notes.at(0).seconds();
        EXPECT_TRUE(std::isfinite(seconds)) << note;
        EXPECT_NEAR(seconds, 0.5 * std::pow(1.5, 16), 1e-6) << note;
        EXPECT_EQ(seconds, sixteen->notes.at(0).seconds()) << note;
    }
}

class MusicRefused : public ::testing::TestWithParam<const char*> {};

TEST_P(MusicRefused, UnknownTextOrValueOutOfRange) {
    EXPECT_FALSE(parseTune(GetParam(), MusicState{})) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Errors, MusicRefused,
                         ::testing::Values("H", "X", ">", "<", ";", "C;", "=", "CDEFGAB H", "C-",
                                           "F-", "B#", "B+", "E#", "E+", "C65", "O7", "O", "O-1",
                                           "L0", "L65", "L", "T31", "T256", "T", "N85", "N", "P0",
                                           "P65", "P", "MX", "M", "L4.", "O99999999999"));

}  // namespace
}  // namespace quill
