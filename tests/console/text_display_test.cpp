#include "console/model/text_display.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/console_failure.h"
#include "console/model/character_rom.h"

namespace quill {
namespace {

using cga::ScreenMode;

std::string rowText(const TextDisplay& d, int page, int row) {
    std::string s;
    for (const auto& cell : d.page(page)[static_cast<std::size_t>(row - 1)])
        s.push_back(static_cast<char>(cell.character));
    return s;
}

bool raisesIllegal(const std::function<void()>& f) {
    try {
        f();
    } catch (const ConsoleFailure& e) {
        return e.code == ErrorCode::IllegalFunctionCall;
    }
    return false;
}

TEST(TextDisplay, SameModeChangesOnlyPages_PagesKeepText) {
    TextDisplay d;
    d.select({.writtenPage = 2, .shownPage = 1});
    d.writeText("KEEP");
    d.select({.mode = ScreenMode::Text80, .colourEnabled = true, .writtenPage = 0, .shownPage = 2});
    EXPECT_EQ(rowText(d, 2, 1).substr(0, 4), "KEEP");
    EXPECT_EQ(d.shownPage(), 2);
    EXPECT_EQ(d.writtenPage(), 0);
}

TEST(TextDisplay, ModeOrColourChange_ClearsEveryPageHomesAndResetsColours) {
    for (const ScreenSelection change : {ScreenSelection{.colourEnabled = false},
                                         ScreenSelection{.mode = ScreenMode::Colour320}}) {
        TextDisplay d;
        d.select({.writtenPage = 3});
        d.setTextColours(15, 1);
        d.writeText("GONE");
        d.select(change);
        d.select({.mode = ScreenMode::Text80, .colourEnabled = true, .writtenPage = 3});
        EXPECT_EQ(rowText(d, 3, 1), std::string(80, ' '));
        EXPECT_EQ(d.cursor().row, 1);
        EXPECT_EQ(d.cursor().column, 1);
        d.writeText("A");
        EXPECT_EQ(d.page(3)[0][0].attribute, cga::textAttribute(7, 0));
    }
}

TEST(TextDisplay, OutOfRangeArguments_RaiseIllegalFunctionCall) {
    TextDisplay d;
    EXPECT_TRUE(raisesIllegal([&] { d.select({.writtenPage = 4}); }));
    EXPECT_TRUE(raisesIllegal([&] { d.select({.mode = ScreenMode::Colour320, .shownPage = 1}); }));
    EXPECT_TRUE(raisesIllegal([&] { d.setTextColours(32, {}); }));
    EXPECT_TRUE(raisesIllegal([&] { d.setTextColours({}, 16); }));
    EXPECT_TRUE(raisesIllegal([&] { d.placeCursor({.row = 26}); }));
    EXPECT_TRUE(raisesIllegal([&] { d.placeCursor({.column = 81}); }));
    EXPECT_TRUE(raisesIllegal([&] { d.setWidth(40); }));
    d.select({.mode = ScreenMode::Colour320});
    EXPECT_TRUE(raisesIllegal([&] { d.placeCursor({.column = 41}); }));
    EXPECT_TRUE(raisesIllegal([&] { d.setGraphicsColours(256, {}); }));
    d.select({.mode = ScreenMode::Mono640});
    EXPECT_TRUE(raisesIllegal([&] { d.setGraphicsColours(1, 1); }));
}

TEST(TextDisplay, RowTwentyFive_RefusedWhileLabelsShown) {
    TextDisplay d;
    d.showKeyLabels(true);
    EXPECT_TRUE(raisesIllegal([&] { d.placeCursor({.row = 25, .column = 1}); }));
    d.showKeyLabels(false);
    d.placeCursor({.row = 25, .column = 1});
    EXPECT_EQ(d.cursor().row, 25);
}

TEST(TextDisplay, ItemThatDoesNotFit_StartsOnNextRowUnlessInColumnOne) {
    TextDisplay d;
    d.placeCursor({.row = 1, .column = 75});
    d.printItem("TOOLONG");
    EXPECT_EQ(rowText(d, 0, 2).substr(0, 7), "TOOLONG");
    EXPECT_EQ(rowText(d, 0, 1), std::string(80, ' '));
    d.placeCursor({.row = 5, .column = 1});
    d.printItem(std::string(85, 'x'));
    EXPECT_EQ(rowText(d, 0, 5), std::string(80, 'x'));
    EXPECT_EQ(rowText(d, 0, 6).substr(0, 6), "xxxxx ");
}

TEST(TextDisplay, FullRow_NextCharacterStartsNextRow_LineBreakMovesOneRow) {
    TextDisplay d;
    d.writeText(std::string(80, '-'));
    d.writeText("x");
    EXPECT_EQ(rowText(d, 0, 2).substr(0, 2), "x ");
    d.placeCursor({.row = 5, .column = 1});
    d.writeText(std::string(80, '='));
    d.lineBreak();
    d.writeText("y");
    EXPECT_EQ(rowText(d, 0, 6).substr(0, 2), "y ");
    // A full row 23 and its line break end on row 24 without scrolling.
    d.placeCursor({.row = 23, .column = 1});
    d.writeText(std::string(80, '#'));
    d.lineBreak();
    EXPECT_EQ(d.cursor().row, 24);
    EXPECT_EQ(rowText(d, 0, 5), std::string(80, '='));
}

TEST(TextDisplay, LineBreakOnRow24_ScrollsRowsOneTo24AndKeepsRow25) {
    TextDisplay d;
    d.placeCursor({.row = 1, .column = 1});
    d.writeText("TOP");
    d.placeCursor({.row = 2, .column = 1});
    d.writeText("SECOND");
    d.placeCursor({.row = 25, .column = 1});
    d.writeText("BOTTOM");
    d.placeCursor({.row = 24, .column = 1});
    d.writeText("LAST");
    d.lineBreak();
    EXPECT_EQ(rowText(d, 0, 1).substr(0, 6), "SECOND");
    EXPECT_EQ(rowText(d, 0, 23).substr(0, 4), "LAST");
    EXPECT_EQ(rowText(d, 0, 24), std::string(80, ' '));
    EXPECT_EQ(rowText(d, 0, 25).substr(0, 6), "BOTTOM");
    EXPECT_EQ(d.cursor().row, 24);
    // Writing past the last column of row 25 scrolls too and goes on at row 24, column 1.
    d.placeCursor({.row = 25, .column = 80});
    d.writeText("ZY");
    EXPECT_EQ(d.cursor().row, 24);
    EXPECT_EQ(d.cursor().column, 2);
    EXPECT_EQ(rowText(d, 0, 24).substr(0, 1), "Y");
    EXPECT_EQ(rowText(d, 0, 22).substr(0, 4), "LAST");
}

TEST(TextDisplay, LabelLine_NumberThenSixCharactersReversedThenBlanks) {
    TextDisplay d;
    d.setKeyLabel(1, "Edit");
    d.setKeyLabel(2, "Longlabel");
    d.setKeyLabel(10, "Exit");
    d.showKeyLabels(true);
    const std::string row = rowText(d, 0, 25);
    EXPECT_EQ(row.substr(0, 16), "1Edit   2Longla ");
    EXPECT_EQ(row.substr(72, 8), "0Exit   ");
    EXPECT_EQ(d.page(0)[24][1].attribute, cga::textAttribute(0, 7));
    EXPECT_EQ(d.page(0)[24][5].attribute, cga::kDefaultAttribute);
    EXPECT_EQ(d.page(0)[24][0].attribute, cga::kDefaultAttribute);
}

TEST(TextDisplay, BlinkingForeground_SetsBlinkBit) {
    TextDisplay d;
    d.setTextColours(31, 0);
    d.writeText("S");
    EXPECT_EQ(d.page(0)[0][0].attribute, 0x8F);
    d.setTextColours(0, 15);
    d.writeText("N");
    EXPECT_EQ(d.page(0)[0][1].attribute, 0x70);
}

// Text on a graphics screen is part of the picture: the glyph's pixels in the text colour,
// the rest of the cell colour 0 even where a full block was drawn before.
TEST(TextDisplay, GraphicsText_DrawsGlyphPixelsInTextColour) {
    struct Case {
        ScreenMode mode;
        int colour;
        int bits;
    };
    for (const Case c : {Case{ScreenMode::Colour320, 3, 2}, Case{ScreenMode::Mono640, 1, 1}}) {
        TextDisplay d;
        d.select({.mode = c.mode});
        d.placeCursor({.row = 2, .column = 3});
        d.writeText("\xDB");
        d.placeCursor({.row = 2, .column = 3});
        d.writeText("A");
        const Glyph& glyph = glyphAt('A');
        for (int line = 0; line < 8; ++line) {
            const std::size_t at =
                cga::scanLineOffset(8 + line) + static_cast<std::size_t>(2 * c.bits);
            for (int px = 0; px < 8; ++px) {
                const int bit = px * c.bits;
                const int value = (d.videoMemory()[at + static_cast<std::size_t>(bit / 8)] >>
                                   (8 - c.bits - bit % 8)) &
                                  ((1 << c.bits) - 1);
                const bool on = glyph[static_cast<std::size_t>(line)] & (0x80 >> px);
                EXPECT_EQ(value, on ? c.colour : 0) << "line " << line << " px " << px;
            }
        }
    }
}

TEST(TextDisplay, GraphicsScroll_MovesPixelRowsUp) {
    TextDisplay d;
    d.select({.mode = ScreenMode::Colour320});
    d.placeCursor({.row = 2, .column = 1});
    d.writeText("B");
    const auto before = d.videoMemory()[cga::scanLineOffset(8 + 1)];
    d.scrollUp();
    EXPECT_EQ(d.videoMemory()[cga::scanLineOffset(1)], before);
    EXPECT_EQ(d.videoMemory()[cga::scanLineOffset(9)], 0);
}

TEST(TextDisplay, Snapshot_BackgroundAboveSevenSelectsBrightPalette) {
    TextDisplay d;
    d.select({.mode = ScreenMode::Colour320});
    d.setGraphicsColours(16, 2);
    DisplaySnapshot s = d.snapshot();
    EXPECT_EQ(s.background, 0);
    EXPECT_EQ(s.palette, 0);
    EXPECT_TRUE(s.brightPalette);
    d.setGraphicsColours(1, 1);
    s = d.snapshot();
    EXPECT_EQ(s.background, 1);
    EXPECT_EQ(s.palette, 1);
    EXPECT_FALSE(s.brightPalette);
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// A snapshot brought up to date copies what differs and names the scan lines that may look
// different; afterwards it is what a new snapshot gives.
TEST(TextDisplay, RefreshedSnapshot_TheChangedLinesAndTheNewPicture) {
    struct Case {
        const char* name;
        cga::ScreenMode mode;
        std::function<void(TextDisplay&)> change;
        std::vector<int> lines;  // the first of each run of eight (text) or each line
        bool whole = false;
    };
    const auto eightFrom = [](int first) {
        std::vector<int> lines;
        for (int l = first; l < first + 8; ++l) lines.push_back(l);
        return lines;
    };
    std::vector<int> cursorRows = eightFrom(0);  // the cursor from row 1 to row 5
    for (const int l : eightFrom(32)) cursorRows.push_back(l);
    const Case cases[] = {
        {"nothing", ScreenMode::Text80, [](TextDisplay&) {}, {}},
        {"a cell of row 3", ScreenMode::Text80, [](TextDisplay& d) { d.putCell(3, 70, 'Q'); },
         eightFrom(16)},
        {"the cursor", ScreenMode::Text80, [](TextDisplay& d) { d.moveCursor(5, 9); }, cursorRows},
        {"a pixel of line 57",
         ScreenMode::Colour320,
         [](TextDisplay& d) { d.videoMemory()[cga::scanLineOffset(57) + 79] = 3; },
         {57}},
        {"the palette",
         ScreenMode::Colour320,
         [](TextDisplay& d) { d.setGraphicsColours(std::nullopt, 0); },
         {},
         true},
        {"the mode",
         ScreenMode::Text80,
         [](TextDisplay& d) { d.select({.mode = ScreenMode::Mono640}); },
         {},
         true},
    };
    for (const Case& c : cases) {
        TextDisplay display;
        display.select({.mode = c.mode});
        display.writeText("SOME TEXT");
        DisplaySnapshot kept = display.snapshot();
        c.change(display);
        const SnapshotChanges changes = display.refreshSnapshot(kept);
        EXPECT_EQ(changes.whole, c.whole) << c.name;
        EXPECT_EQ(changes.any, c.whole || !c.lines.empty()) << c.name;
        std::vector<int> lines;
        for (int l = 0; l < cga::kScanLines; ++l)
            if (changes.lines[static_cast<std::size_t>(l)]) lines.push_back(l);
        if (!c.whole) {
            EXPECT_EQ(lines, c.lines) << c.name;
        }
        const DisplaySnapshot fresh = display.snapshot();
        EXPECT_EQ(kept.mode, fresh.mode) << c.name;
        EXPECT_EQ(kept.palette, fresh.palette) << c.name;
        EXPECT_EQ(kept.cursor, fresh.cursor) << c.name;
        if (cga::isGraphics(fresh.mode)) {
            EXPECT_EQ(kept.videoMemory, fresh.videoMemory) << c.name;
        } else {
            EXPECT_EQ(kept.shownPage, fresh.shownPage) << c.name;
        }
    }
}

}  // namespace
}  // namespace quill
