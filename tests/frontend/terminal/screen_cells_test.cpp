#include "frontend/terminal/screen_cells.h"

#include <gtest/gtest.h>

#include <string>

#include "console/model/pixel_memory.h"
#include "frontend/terminal/terminal_screen.h"

namespace quill::terminal {
namespace {

// The characters of `count` cells of a row from `column`.
std::u32string rowText(const CellGrid& cells, int row, int column, int count) {
    std::u32string text;
    for (int c = column; c < column + count; ++c) text.push_back(cells.at(c, row).character);
    return text;
}

TEST(ScreenCells, TextScreenCentredWithItsColoursBlinkAndCursor) {
    DisplaySnapshot s;
    s.shownPage[0][0] = {0xC9, cga::textAttribute(14, 1)};  // ╔ yellow on blue
    s.shownPage[24][79] = {'Z', 0x80 | cga::textAttribute(4, 7)};
    s.cursor = {.row = 3, .column = 5, .visible = true, .firstLine = 6, .lastLine = 7};
    const TerminalPicture picture = screenCells(s, {100, 31});
    EXPECT_EQ(picture.cells.at(10, 3), (Cell{U'\u2554', 14, 1, false}));
    EXPECT_EQ(picture.cells.at(89, 27), (Cell{U'Z', 4, 7, true}));
    EXPECT_EQ(picture.cells.at(9, 3), Cell{});  // the margin: the terminal's own colours
    EXPECT_EQ(picture.cursor,
              (TerminalCursor{.visible = true, .column = 14, .row = 5, .block = false}));
    EXPECT_FALSE(screenCells(s, {100, 31}, {.blink = false}).cells.at(89, 27).blink);
    s.cursor.firstLine = 0;
    EXPECT_TRUE(screenCells(s, {100, 31}).cursor.block);
    s.cursorOnShownPage = false;
    EXPECT_FALSE(screenCells(s, {100, 31}).cursor.visible);
}

TEST(ScreenCells, ATerminalTooSmallSaysSo) {
    const TerminalPicture picture = screenCells(DisplaySnapshot{}, {60, 20});
    std::u32string all;
    for (int row = 0; row < 20; ++row) all += rowText(picture.cells, row, 0, 60);
    EXPECT_NE(all.find(U"80 x 25 or more"), std::u32string::npos);
    EXPECT_NE(all.find(U"this one is 60 x 20."), std::u32string::npos);
    EXPECT_FALSE(picture.cursor.visible);
}

struct AreaCase {
    TerminalSize size;
    int gridColumns;
    PictureArea expected;
};

TEST(ScreenCells, PictureAreaAt4To3NeverSmallerThanTheTextGrid) {
    const AreaCase cases[] = {
        {{80, 25}, 40, {7, 0, 66, 25}},      // 4:3 in 66 columns
        {{80, 25}, 80, {0, 0, 80, 25}},      // widened to the 80-column grid
        {{200, 60}, 40, {20, 0, 160, 60}},   // limited by the height
        {{120, 100}, 40, {0, 27, 120, 45}},  // limited by the width
    };
    for (const AreaCase& c : cases) {
        EXPECT_EQ(pictureArea(c.size, c.gridColumns), c.expected)
            << c.size.columns << " x " << c.size.rows;
    }
}

// A 320 x 200 screen (background 1, palette 1) with "HI YOU" in colour 3 on text row 10 from
// column 5, and the top half of the screen's first scan lines in colour 2.
DisplaySnapshot graphicsScreen() {
    DisplaySnapshot s;
    s.mode = cga::ScreenMode::Colour320;
    s.background = 1;
    s.palette = 1;
    const std::string text = "HI YOU";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = glyphAt(static_cast<std::uint8_t>(text[i]));
        for (int line = 0; line < 8; ++line) {
            for (int px = 0; px < 8; ++px) {
                if (!((glyph[static_cast<std::size_t>(line)] << px) & 0x80)) continue;
                const int x = (5 + static_cast<int>(i)) * 8 + px;
                const cga::PixelInLine at = cga::pixelInLine(2, x);
                s.videoMemory[cga::scanLineOffset(10 * 8 + line) + at.byte] |=
                    static_cast<std::uint8_t>(3 << at.shift);
            }
        }
    }
    for (std::size_t byte = 0; byte < 80; ++byte)
        s.videoMemory[cga::scanLineOffset(0) + byte] = 0xAA;
    return s;
}

TEST(ScreenCells, GraphicsScreenInHalfBlocksWithItsTextAsCharacters) {
    const TerminalPicture picture = screenCells(graphicsScreen(), {80, 25});
    const PictureArea area = pictureArea({80, 25}, 40);
    // At 25 rows a cell is 8 scan lines: its halves read lines 2 and 6, not line 0.
    EXPECT_EQ(picture.cells.at(area.left, area.top), (Cell{U' ', 1, 1, false}));
    // The text starts where its first character's cell stands, its words together.
    const int column = area.left + 5 * area.columns / 40;
    EXPECT_EQ(rowText(picture.cells, area.top + 10, column, 6), U"HI YOU");
    EXPECT_EQ(picture.cells.at(column, area.top + 10), (Cell{U'H', 7, 1, false}));
    EXPECT_EQ(picture.cells.at(column + 6, area.top + 10), (Cell{U' ', 1, 1, false}));
    EXPECT_FALSE(picture.cursor.visible);
}

TEST(ScreenCells, AHalfBlockShowsTwoPixelsInTheirColours) {
    DisplaySnapshot s;
    s.mode = cga::ScreenMode::Mono640;
    // In an 80 x 50 terminal the picture is 80 x 30 cells: a cell's upper half reads scan line
    // 1, its lower line 5.
    for (std::size_t byte = 0; byte < 80; ++byte)
        s.videoMemory[cga::scanLineOffset(1) + byte] = 0xFF;
    const TerminalPicture picture = screenCells(s, {80, 50});
    const PictureArea area = pictureArea({80, 50}, 80);
    EXPECT_EQ(picture.cells.at(area.left, area.top), (Cell{U'\u2580', 15, 0, false}));
    EXPECT_EQ(picture.cells.at(area.left, area.top + 1), (Cell{U' ', 0, 0, false}));
}

TEST(TerminalScreen, AKeystrokeOnATextScreenCostsAFewBytes) {
    TerminalScreen screen(ColourDepth::Indexed256, {}, {80, 25});
    DisplaySnapshot s;
    for (auto& row : s.shownPage) {
        for (auto& cell : row) cell = {'.', cga::kDefaultAttribute};
    }
    const auto now = TerminalScreen::Clock::now();
    EXPECT_GT(screen.update(s, now).size(), 2000u);  // the whole screen, once
    EXPECT_EQ(screen.update(s, now), "");            // nothing changed: nothing written
    s.shownPage[4][9].character = 'A';
    EXPECT_EQ(screen.update(s, now), "\x1b[5;10HA");
    screen.resize({90, 25});
    EXPECT_EQ(screen.update(s, now).substr(0, 13), "\x1b[0m\x1b[2J\x1b[;6H");  // centred again
}

TEST(TerminalScreen, SixelDrawsGraphicsScreensAsImagesAtMostTenASecond) {
    TerminalScreen screen(ColourDepth::Direct, {}, {80, 31});
    screen.useSixel(CellPixels{8, 16});
    DisplaySnapshot s = graphicsScreen();
    const auto start = TerminalScreen::Clock::now();
    const std::string first = screen.update(s, start);
    EXPECT_NE(first.find("\x1bP0;1;0q\"1;1;640;480"), std::string::npos);
    s.videoMemory[5] ^= 0xFF;
    EXPECT_EQ(screen.update(s, start + std::chrono::milliseconds(10)).find("\x1bP"),
              std::string::npos);
    EXPECT_EQ(screen.heldImageDue(), start + std::chrono::milliseconds(100));
    EXPECT_NE(screen.update(s, start + std::chrono::milliseconds(120)).find("\x1bP"),
              std::string::npos);
    EXPECT_EQ(screen.heldImageDue(), std::nullopt);
    s.mode = cga::ScreenMode::Text80;  // back to text: its cells are written over the image
    EXPECT_EQ(screen.update(s, start + std::chrono::milliseconds(130)).find("\x1bP"),
              std::string::npos);
}

}  // namespace
}  // namespace quill::terminal
