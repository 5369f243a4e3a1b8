/*
 * Checks the exact bytes a VtWriter collects when a TerminalPicture is written whole or as
 * changes, and the colour choices behind them. A table case calls writeWhole to bring the writer
 * to a known state, empties it with take(), changes a copy of the picture and compares what
 * writeChanges adds. Both writes go through the same writer, because the colours set by the first
 * are still in force for the second.
 */
#include "frontend/terminal/vt_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace quill::terminal {
namespace {

constexpr int kColumns = 12;
constexpr int kRows = 3;

// A picture of white-on-black cells reading "...." everywhere, with the cursor hidden.
TerminalPicture dots() {
    TerminalPicture picture{CellGrid(kColumns, kRows), {}};
    // A cell holds character, foreground, background and blink, in this order.
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column)
            picture.cells.at(column, row) = {U'.', 7, 0, false};
    }
    return picture;
}

struct DiffCase {
    std::string name;
    std::function<void(TerminalPicture&)> change;
    std::string expected;  // the bytes after the whole picture was written once
    friend void PrintTo(const DiffCase& c, std::ostream* os) { *os << c.name; }
};

class CellDiffTest : public testing::TestWithParam<DiffCase> {};

TEST_P(CellDiffTest, WritesOnlyWhatChanged) {
    VtWriter out(ColourDepth::Ansi16);
    const TerminalPicture shown = dots();
    writeWhole(shown, out);
    static_cast<void>(out.take());
    TerminalPicture next = shown;
    GetParam().change(next);
    writeChanges(shown, next, out);
    EXPECT_EQ(out.take(), GetParam().expected);
}

// Cells are addressed as column, row from 0, the escape sequences as row;column from 1 with a 1
// left out: cell (4, 1) gives 2;5, cell (1, 0) gives ;2 and cell (0, 0) gives a bare H. Colours 7
// on 0 are already in force, so a changed character needs no colour sequence.
INSTANTIATE_TEST_SUITE_P(
    Changes, CellDiffTest,
    testing::Values(
        DiffCase{"NothingWritesNothing", [](TerminalPicture&) {}, ""},
        DiffCase{"OneCharacter", [](TerminalPicture& p) { p.cells.at(4, 1).character = U'A'; },
                 "\x1b[2;5HA"},
        DiffCase{"FirstCellOfTheScreen",
                 [](TerminalPicture& p) { p.cells.at(0, 0).character = U'A'; }, "\x1b[HA"},
        DiffCase{"NeighboursInOneRun",
                 [](TerminalPicture& p) {
                     p.cells.at(4, 1).character = U'A';
                     p.cells.at(5, 1).character = U'B';
                 },
                 "\x1b[2;5HAB"},
        DiffCase{"AShortGapIsWrittenAgain",
                 [](TerminalPicture& p) {
                     // Writing the two unchanged dots again takes 2 bytes; a cursor move to column
                     // 5 would take 5.
                     p.cells.at(1, 0).character = U'A';
                     p.cells.at(4, 0).character = U'B';
                 },
                 "\x1b[;2HA..B"},
        DiffCase{"ALongGapIsMovedOver",
                 [](TerminalPicture& p) {
                     // Here the gap is 7 cells, longer than the 6 bytes of the move.
                     p.cells.at(1, 0).character = U'A';
                     p.cells.at(9, 0).character = U'B';
                 },
                 "\x1b[;2HA\x1b[;10HB"},
        DiffCase{"ColourChangesOnlyWhatDiffers",
                 [](TerminalPicture& p) {
                     p.cells.at(2, 2) = {U'x', 12, 0, false};
                     p.cells.at(3, 2) = {U'y', 12, 1, false};
                 },
                 "\x1b[3;3H\x1b[91mx\x1b[44my"},
        DiffCase{"BlinkOffResetsFirst",
                 [](TerminalPicture& p) {
                     // Blink is ended by a full reset, which also drops the colours, so 37 and 40
                     // must be sent again.
                     p.cells.at(0, 1) = {U'b', 7, 0, true};
                     p.cells.at(1, 1) = {U's', 7, 0, false};
                 },
                 "\x1b[2H\x1b[5mb\x1b[0;37;40ms"},
        DiffCase{"ABlankSetsOnlyItsBackground",
                 [](TerminalPicture& p) {
                     p.cells.at(6, 0) = {U'x', 14, 0, false};
                     // Foreground 2 and blink cannot be seen on a blank, so only background 4 is
                     // sent, as 41.
                     p.cells.at(7, 0) = {U' ', 2, 4, true};
                 },
                 "\x1b[;7H\x1b[93mx\x1b[41m "},
        DiffCase{"UnicodeInUtf8",
                 [](TerminalPicture& p) { p.cells.at(0, 2).character = U'\u2580'; },
                 "\x1b[3H\xe2\x96\x80"},
        DiffCase{"ImageCellsAreNeverWritten",
                 [](TerminalPicture& p) {
                     // A gap of one cell would be short enough to write again, but an image cell
                     // must be moved over.
                     p.cells.at(3, 0).character = kImageCell;
                     p.cells.at(2, 0).character = U'A';
                     p.cells.at(4, 0).character = U'B';
                 },
                 "\x1b[;3HA\x1b[;5HB"},
        DiffCase{"TheCursorShownWhereTheProgramHasIt",
                 [](TerminalPicture& p) {
                     // Writing A in column 3 leaves the cursor in column 4, where it is wanted, so
                     // no move follows.
                     p.cells.at(3, 1).character = U'A';
                     p.cursor = {.visible = true, .column = 4, .row = 1, .block = false};
                 },
                 "\x1b[2;4HA\x1b[3 q\x1b[?25h"},
        DiffCase{"TheLastColumnLeavesTheCursorUnknown",
                 [](TerminalPicture& p) {
                     // A terminal may hold back the wrap after the last column. The wanted
                     // position is just where a wrap would lead, so a writer that counted on it
                     // would leave out the move.
                     p.cells.at(kColumns - 1, 0).character = U'A';
                     p.cursor = {.visible = true, .column = 0, .row = 1, .block = true};
                 },
                 "\x1b[;12HA\x1b[2H\x1b[1 q\x1b[?25h"}));

TEST(CellDiff, ACursorMovedAloneIsOneMove) {
    VtWriter out(ColourDepth::Ansi16);
    TerminalPicture shown = dots();
    shown.cursor = {.visible = true, .column = 2, .row = 0, .block = false};
    writeWhole(shown, out);
    static_cast<void>(out.take());
    TerminalPicture next = shown;
    next.cursor.column = 3;
    writeChanges(shown, next, out);
    EXPECT_EQ(out.take(), "\x1b[;4H");
    // A cursor being hidden needs no move, although shown still has it in column 2.
    next.cursor.visible = false;
    writeChanges(shown, next, out);
    EXPECT_EQ(out.take(), "\x1b[?25l");
}

TEST(CellDiff, WholeScreenLeavesTerminalBlanksUnwritten) {
    VtWriter out(ColourDepth::Direct);
    TerminalPicture picture{CellGrid(4, 2), {}};
    picture.cells.at(1, 1) = {U'Q', 4, 1, false};
    writeWhole(picture, out);
    EXPECT_EQ(out.take(), "\x1b[0m\x1b[2J\x1b[2;2H\x1b[38;2;170;0;0;48;2;0;0;170mQ\x1b[?25l");
}

struct ColourCase {
    ColourDepth depth;
    int adapter;
    bool foreground;
    std::string expected;
};

TEST(TerminalColours, EachDepthNamesTheAdapterColour) {
    // The adapter's colour bits have red and blue the other way round from ANSI: 1 becomes 4 and 4
    // becomes 1. A bright background starts at 100, so 9 gives 104. Colour 6 is brown, with green
    // at 85 instead of 170.
    const ColourCase cases[] = {
        {ColourDepth::Ansi16, 1, true, "34"},
        {ColourDepth::Ansi16, 4, false, "41"},
        {ColourDepth::Ansi16, 6, true, "33"},
        {ColourDepth::Ansi16, 14, true, "93"},
        {ColourDepth::Ansi16, 9, false, "104"},
        {ColourDepth::Indexed256, 0, true, "38;5;16"},
        {ColourDepth::Indexed256, 15, false, "48;5;231"},
        {ColourDepth::Indexed256, 7, true, "38;5;248"},
        {ColourDepth::Direct, 6, true, "38;2;170;85;0"},
    };
    for (const ColourCase& c : cases) {
        std::string out;
        appendColourParameters(out, c.adapter, c.foreground, c.depth);
        EXPECT_EQ(out, c.expected) << "adapter colour " << c.adapter;
    }
}

// The first value wins when it names direct colour; otherwise the second can announce 256 colours,
// and 16 is the fallback.
TEST(TerminalColours, TheAnnouncedDepth) {
    EXPECT_EQ(announcedColourDepth("truecolor", "xterm"), ColourDepth::Direct);
    EXPECT_EQ(announcedColourDepth("24bit", std::nullopt), ColourDepth::Direct);
    EXPECT_EQ(announcedColourDepth(std::nullopt, "tmux-256color"), ColourDepth::Indexed256);
    EXPECT_EQ(announcedColourDepth(std::nullopt, "linux"), ColourDepth::Ansi16);
    EXPECT_EQ(announcedColourDepth(std::nullopt, std::nullopt), ColourDepth::Ansi16);
}

}  // namespace
}  // namespace quill::terminal
