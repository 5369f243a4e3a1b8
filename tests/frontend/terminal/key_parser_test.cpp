/*
 * Checks how KeyParser turns the bytes a terminal sends into keys, text and reports. Each case in
 * the table is fed twice, once whole and once byte by byte, and describe turns the result into a
 * line of words to compare with the expected one. Bytes that could still become a longer sequence
 * stay in the parser between calls to feed, until more bytes settle them or expire ends the wait;
 * the last two tests cover that wait.
 */
#include "frontend/terminal/key_parser.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quill::terminal {
namespace {

using frontend::HostKey;

// A readable form of what the parser gave, so a wrong reading shows itself.
std::string describe(const std::vector<TerminalInput>& inputs) {
    std::string out;
    for (const TerminalInput& input : inputs) {
        if (!out.empty()) out += ' ';
        if (const auto* k = std::get_if<TypedKey>(&input)) {
            // Ctrl and Alt are the modifiers written out, so an expected name without a prefix
            // says nothing about Shift.
            if (k->modifiers.ctrl) out += "Ctrl+";
            if (k->modifiers.alt) out += "Alt+";
            const int n = static_cast<int>(k->key);
            if (frontend::isFunctionKey(k->key)) {
                out += "F" + std::to_string(frontend::functionKeyNumber(k->key));
            } else {
                // Indexed by the key's numeric value, so the order must match the HostKey values
                // from 0 on. Function keys have to be handled before this, as they have no entry
                // here.
                constexpr const char* kNames[] = {"Enter", "Esc",   "Backspace", "Tab", "Home",
                                                  "End",   "PgUp",  "PgDn",      "Up",  "Down",
                                                  "Left",  "Right", "Ins",       "Del"};
                out += kNames[n];
            }
        } else if (const auto* t = std::get_if<TypedText>(&input)) {
            // The quotes keep typed characters apart from key names and show where one input ends:
            // 'a' 'Z' is two inputs, not one.
            out += "'" + t->utf8 + "'";
        } else if (const auto* a = std::get_if<DeviceAttributes>(&input)) {
            out += a->sixel ? "attributes+sixel" : "attributes";
        } else if (const auto* c = std::get_if<CellSizeReport>(&input)) {
            out += "cell " + std::to_string(c->width) + "x" + std::to_string(c->height);
        } else {
            // Whatever is none of the kinds tested above is written as a redraw, so a new kind of
            // input needs its own branch before this one.
            out += "redraw";
        }
    }
    return out;
}

struct ParseCase {
    std::string name;
    std::string bytes;
    std::string expected;
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // escape bytes.
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }
};

class KeyParserTest : public testing::TestWithParam<ParseCase> {};

TEST_P(KeyParserTest, ReadsTheKeysOfEveryTerminalFamily) {
    KeyParser parser;
    EXPECT_EQ(describe(parser.feed(GetParam().bytes)), GetParam().expected);
}

// Each byte on its own, as a slow link may deliver them: the same keys.
TEST_P(KeyParserTest, ReadsTheSameBytesArrivingOneByOne) {
    KeyParser parser;
    std::vector<TerminalInput> inputs;
    // One parser takes all the bytes, so a half-read sequence must survive from one feed to the
    // next. Nothing calls expire, so an input still held at the end would be missing from the
    // result.
    for (const char byte : GetParam().bytes) {
        for (auto& input : parser.feed(std::string(1, byte))) inputs.push_back(input);
    }
    EXPECT_EQ(describe(inputs), GetParam().expected);
}

// Some literals are split because a hex escape takes every hex digit that follows: "\xff" and "a"
// written together would be one escape. In modified keys the number after the semicolon is 1 plus
// the modifier bits, so 5 is Ctrl (4) and 2 is Shift (1). The cell size report gives height before
// width, so 20;10 reads as 10x20. In "\r\n\n" the first line feed belongs to the return and the
// second is an Enter of its own.
INSTANTIATE_TEST_SUITE_P(
    Terminals, KeyParserTest,
    testing::Values(
        ParseCase{"Letters", "aZ", "'a' 'Z'"},
        ParseCase{"Utf8Character", "\xc3\xa9\xe2\x96\x91", "'\xc3\xa9' '\xe2\x96\x91'"},
        ParseCase{"MalformedByte",
                  "\xff"
                  "a",
                  "'?' 'a'"},
        ParseCase{"ReturnTabBackspace", "\r\t\x7f\b", "Enter Tab Backspace Backspace"},
        ParseCase{"LineFeedAfterReturnIsOneEnter", "\r\n\n", "Enter Enter"},
        ParseCase{"XtermCursorKeys", "\x1b[A\x1b[B\x1b[C\x1b[D", "Up Down Right Left"},
        ParseCase{"ApplicationCursorKeys", "\x1bOA\x1bOD\x1bOH\x1bOF", "Up Left Home End"},
        ParseCase{"XtermHomeEnd", "\x1b[H\x1b[F", "Home End"},
        ParseCase{"Vt220EditingKeys", "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~",
                  "Home Ins Del End PgUp PgDn"},
        ParseCase{"RxvtHomeEnd", "\x1b[7~\x1b[8~", "Home End"},
        ParseCase{"XtermF1ToF4", "\x1bOP\x1bOQ\x1bOR\x1bOS", "F1 F2 F3 F4"},
        ParseCase{"Vt220FunctionKeys", "\x1b[11~\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
                  "F1 F5 F6 F7 F8 F9 F10"},
        ParseCase{"LinuxConsoleF1ToF5", "\x1b[[A\x1b[[E", "F1 F5"},
        ParseCase{"XtermCtrlEnd", "\x1b[1;5F", "Ctrl+End"},
        ParseCase{"XtermCtrlArrowsAndPaging", "\x1b[1;5D\x1b[1;5C\x1b[5;5~\x1b[1;5H",
                  "Ctrl+Left Ctrl+Right Ctrl+PgUp Ctrl+Home"},
        ParseCase{"XtermModifiedFunctionKey", "\x1b[15;5~\x1b[1;2P", "Ctrl+F5 F1"},
        ParseCase{"RxvtCtrlKeys", "\x1b[8^\x1bOd\x1b[2$", "Ctrl+End Ctrl+Left Ins"},
        ParseCase{"CtrlKIsCtrlEnd", "\x0b", "Ctrl+End"},
        ParseCase{"AltDigitsAreFunctionKeys",
                  "\x1b"
                  "1\x1b"
                  "9\x1b"
                  "0",
                  "F1 F9 F10"},
        ParseCase{"AltLetterTypesIt", "\x1bx", "'x'"}, ParseCase{"AltEnter", "\x1b\r", "Alt+Enter"},
        ParseCase{"EscEscIsTheFirstEsc", "\x1b\x1b[A", "Esc Up"},
        ParseCase{"CtrlLRedraws", "\x0c", "redraw"},
        ParseCase{"OtherControlBytesMeanNothing",
                  "\x01\x02\x1a"
                  "a",
                  "'a'"},
        ParseCase{"UnknownSequencesMeanNothing", "\x1b[99~\x1b[?1;2R\x1b[200~x", "'x'"},
        ParseCase{"DeviceAttributesWithSixel", "\x1b[?62;4;22c", "attributes+sixel"},
        ParseCase{"DeviceAttributesWithoutSixel", "\x1b[?1;2c", "attributes"},
        ParseCase{"CellSize", "\x1b[6;20;10t", "cell 10x20"}));

TEST(KeyParser, HoldsALoneEscUntilTheMomentIsOver) {
    KeyParser parser;
    // Nothing comes out yet, because an Esc may be the first byte of a cursor or function key.
    EXPECT_EQ(describe(parser.feed("\x1b")), "");
    EXPECT_TRUE(parser.holding());
    EXPECT_EQ(describe(parser.expire()), "Esc");
    EXPECT_FALSE(parser.holding());
    EXPECT_EQ(describe(parser.feed("[A")), "'[' 'A'");  // the Esc was taken: these are typed
}

TEST(KeyParser, DropsAnUnfinishedSequenceWhenTheMomentIsOver) {
    KeyParser parser;
    EXPECT_EQ(describe(parser.feed("\x1b[1;5")), "");
    EXPECT_EQ(describe(parser.expire()), "");
    // Had the unfinished sequence been kept, this letter would have ended it and been lost instead
    // of typed.
    EXPECT_EQ(describe(parser.feed("a")), "'a'");
}

}  // namespace
}  // namespace quill::terminal
