#include "frontend/render/renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "console/model/pixel_memory.h"
#include "frontend/render/graphics_colours.h"
#include "frontend/render_printers.h"

namespace quill::render {
namespace {

using cga::Rgb;

constexpr Rgb kBlack{0x00, 0x00, 0x00};
constexpr Rgb kBlue{0x00, 0x00, 0xAA};
constexpr Rgb kRed{0xAA, 0x00, 0x00};
constexpr Rgb kGrey{0xAA, 0xAA, 0xAA};
constexpr Rgb kYellow{0xFF, 0xFF, 0x55};
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};

// Every pixel of the 8 x 8 cell at (row, column), 0-based: the glyph's bits in `on`, the rest
// in `off`.
void expectCell(const Frame& frame, int row, int column, std::uint8_t code, Rgb on, Rgb off) {
    const Glyph& glyph = glyphAt(code);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const Rgb expected = (glyph[y] & (0x80 >> x)) ? on : off;
            ASSERT_EQ(frame.at(column * 8 + x, row * 8 + y), expected)
                << "cell pixel " << x << "," << y;
        }
    }
}

// --- text mode -------------------------------------------------------------------------

struct TextCellCase {
    std::string name;
    std::uint8_t attribute;
    bool blinkVisible;
    Rgb foreground;
    Rgb background;
};

class TextCellTest : public testing::TestWithParam<TextCellCase> {};

TEST_P(TextCellTest, GlyphInItsColours) {
    const TextCellCase& c = GetParam();
    DisplaySnapshot snapshot;
    snapshot.shownPage[11][39] = {'A', c.attribute};
    const Frame frame = renderDisplay(snapshot, {.blinkVisible = c.blinkVisible});
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 200);
    expectCell(frame, 11, 39, 'A', c.foreground, c.background);
    expectCell(frame, 11, 40, ' ', kGrey, kBlack);  // the neighbour keeps its own blank cell
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, TextCellTest,
    testing::Values(TextCellCase{"GreyOnBlack", 0x07, true, kGrey, kBlack},
                    TextCellCase{"ReverseVideo", 0x70, true, kBlack, kGrey},
                    TextCellCase{"YellowOnBlue", 0x1E, true, kYellow, kBlue},
                    TextCellCase{"BlinkShownPhase", 0x87, true, kGrey, kBlack},
                    TextCellCase{"BlinkHiddenPhase", 0x87, false, kBlack, kBlack},
                    TextCellCase{"BlinkHiddenShowsBackground", 0xCF, false, kRed, kRed},
                    TextCellCase{"NoBlinkBitIgnoresPhase", 0x4F, false, kWhite, kRed}),
    [](const auto& testCase) { return testCase.param.name; });

// A whole screen of every character in many attributes: every cell shows its glyph in its own
// colours in both blink phases, whatever its neighbours are.
TEST(Renderer, TextMode_EveryCellOfAFullScreenInItsOwnColours) {
    DisplaySnapshot snapshot;
    for (int row = 0; row < cga::kTextRows; ++row) {
        for (int column = 0; column < cga::kTextColumns; ++column) {
            const int n = row * cga::kTextColumns + column;
            snapshot.shownPage[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = {
                static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n * 37 + row)};
        }
    }
    for (const bool blinkVisible : {true, false}) {
        const Frame frame = renderDisplay(snapshot, {.blinkVisible = blinkVisible});
        for (int row = 0; row < cga::kTextRows; ++row) {
            for (int column = 0; column < cga::kTextColumns; ++column) {
                const TextCell cell =
                    snapshot
                        .shownPage[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
                const Rgb background = cga::kAdapterColours[(cell.attribute >> 4) & 7];
                const bool hidden = (cell.attribute & 0x80) != 0 && !blinkVisible;
                const Rgb foreground =
                    hidden ? background : cga::kAdapterColours[cell.attribute & 15];
                SCOPED_TRACE("blink shown " + std::to_string(blinkVisible) + ", cell " +
                             std::to_string(row) + "," + std::to_string(column));
                expectCell(frame, row, column, cell.character, foreground, background);
            }
        }
    }
}

TEST(Renderer, TextMode_ColourFlagMakesNoDifference) {
    DisplaySnapshot snapshot;
    snapshot.shownPage[0][0] = {'Q', 0x1E};
    const Frame withColour = renderDisplay(snapshot);
    snapshot.colourEnabled = false;
    EXPECT_EQ(renderDisplay(snapshot), withColour);
}

struct CursorCase {
    std::string name;
    bool visible;
    bool onShownPage;
    bool phaseVisible;
    int firstLine;
    int lastLine;
    std::set<int> lines;
};

class CursorTest : public testing::TestWithParam<CursorCase> {};

TEST_P(CursorTest, DrawnOnItsScanLinesInForeground) {
    const CursorCase& c = GetParam();
    DisplaySnapshot snapshot;
    snapshot.shownPage[24][79] = {' ', 0x1E};
    snapshot.cursor = {.row = 25,
                       .column = 80,
                       .visible = c.visible,
                       .firstLine = c.firstLine,
                       .lastLine = c.lastLine};
    snapshot.cursorOnShownPage = c.onShownPage;
    const Frame frame = renderDisplay(snapshot, {.cursorVisible = c.phaseVisible});
    for (int line = 0; line < 8; ++line) {
        const Rgb expected = c.lines.contains(line) ? kYellow : kBlue;
        for (int x = 0; x < 8; ++x) {
            ASSERT_EQ(frame.at(632 + x, 192 + line), expected) << "line " << line << " x " << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, CursorTest,
    testing::Values(CursorCase{"Lines6To7", true, true, true, 6, 7, {6, 7}},
                    CursorCase{"HiddenCursor", false, true, true, 6, 7, {}},
                    CursorCase{"OnAnotherPage", true, false, true, 6, 7, {}},
                    CursorCase{"OffBlinkPhase", true, true, false, 6, 7, {}},
                    CursorCase{"WholeCell", true, true, true, 0, 7, {0, 1, 2, 3, 4, 5, 6, 7}},
                    CursorCase{"LastLineBeyondCell", true, true, true, 6, 31, {6, 7}},
                    CursorCase{"FirstAfterLastWraps", true, true, true, 7, 1, {7, 0, 1}}),
    [](const auto& testCase) { return testCase.param.name; });

// --- graphics modes --------------------------------------------------------------------

struct PaletteCase {
    std::string name;
    int palette;
    int background;
    bool bright;
    std::array<Rgb, 4> colours;
};

class PaletteTest : public testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteTest, FourColoursOfTheFirstByte) {
    const PaletteCase& c = GetParam();
    DisplaySnapshot snapshot;
    snapshot.mode = cga::ScreenMode::Colour320;
    snapshot.palette = c.palette;
    snapshot.background = c.background;
    snapshot.brightPalette = c.bright;
    snapshot.videoMemory[0] = 0b00'01'10'11;  // colours 0, 1, 2, 3 from the left
    const Frame frame = renderDisplay(snapshot);
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 200);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(frame.at(x, 0), c.colours[x]) << "pixel " << x;
    EXPECT_EQ(frame.at(4, 0), c.colours[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, PaletteTest,
    testing::Values(PaletteCase{"GreenRedBrown",
                                0,
                                0,
                                false,
                                {kBlack, Rgb{0x00, 0xAA, 0x00}, kRed, Rgb{0xAA, 0x55, 0x00}}},
                    PaletteCase{"GreenRedBrownBright",
                                0,
                                1,
                                true,
                                {kBlue, Rgb{0x55, 0xFF, 0x55}, Rgb{0xFF, 0x55, 0x55}, kYellow}},
                    PaletteCase{"CyanMagentaWhite",
                                1,
                                9,
                                false,
                                {Rgb{0x55, 0x55, 0xFF}, Rgb{0x00, 0xAA, 0xAA},
                                 Rgb{0xAA, 0x00, 0xAA}, kGrey}},
                    PaletteCase{"CyanMagentaWhiteBright",
                                1,
                                15,
                                true,
                                {kWhite, Rgb{0x55, 0xFF, 0xFF}, Rgb{0xFF, 0x55, 0xFF}, kWhite}}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(Renderer, Mono640_OneBitPerPixelLeftmostInBit7) {
    DisplaySnapshot snapshot;
    snapshot.mode = cga::ScreenMode::Mono640;
    snapshot.videoMemory[0] = 0xA5;   // 1010 0101
    snapshot.videoMemory[79] = 0x01;  // the last pixel of the line
    const Frame frame = renderDisplay(snapshot);
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 200);
    const std::array<Rgb, 8> expected{kWhite, kBlack, kWhite, kBlack,
                                      kBlack, kWhite, kBlack, kWhite};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(frame.at(x, 0), expected[x]) << "pixel " << x;
    EXPECT_EQ(frame.at(638, 0), kBlack);
    EXPECT_EQ(frame.at(639, 0), kWhite);
    EXPECT_EQ(frame.at(0, 1), kBlack);
}

TEST(Renderer, Mono640_NoCursorDrawn) {
    DisplaySnapshot snapshot;
    snapshot.mode = cga::ScreenMode::Mono640;
    snapshot.cursor = {.row = 1, .column = 1, .visible = true, .firstLine = 0, .lastLine = 7};
    const Frame frame = renderDisplay(snapshot);
    for (int y = 0; y < 8; ++y) EXPECT_EQ(frame.at(0, y), kBlack);
}

// Over memory of arbitrary bytes, every pixel of the frame is the colour of the number the
// console's pixel memory reads there: renderer and model place pixels alike.
TEST(Renderer, EveryPixelShowsTheColourNumberTheModelReads) {
    for (const cga::ScreenMode mode : {cga::ScreenMode::Colour320, cga::ScreenMode::Mono640}) {
        DisplaySnapshot snapshot;
        snapshot.mode = mode;
        snapshot.palette = 1;
        std::uint32_t seed = 12345;
        for (auto& byte : snapshot.videoMemory) {
            seed = seed * 1103515245u + 12345u;
            byte = static_cast<std::uint8_t>(seed >> 16);
        }
        const Frame frame = renderDisplay(snapshot);
        const auto colours320 = render::colours320(0, 1, false);
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const int number = readPixel(snapshot.videoMemory, mode, x, y);
                const Rgb expected = mode == cga::ScreenMode::Colour320
                                         ? colours320[static_cast<std::size_t>(number)]
                                         : kColours640[static_cast<std::size_t>(number)];
                ASSERT_EQ(frame.at(x, y), expected) << "pixel " << x << "," << y;
            }
        }
    }
}

// A byte placed at the interleaved offset of scan line y shows on line y only.
struct InterleaveCase {
    int line;
    std::size_t offset;
    friend void PrintTo(const InterleaveCase& c, std::ostream* os) { *os << "line " << c.line; }
};

class InterleaveTest : public testing::TestWithParam<InterleaveCase> {};

TEST_P(InterleaveTest, ByteShowsOnItsScanLine) {
    for (const cga::ScreenMode mode : {cga::ScreenMode::Colour320, cga::ScreenMode::Mono640}) {
        DisplaySnapshot snapshot;
        snapshot.mode = mode;
        snapshot.videoMemory[GetParam().offset + 1] = 0xFF;
        const Frame frame = renderDisplay(snapshot);
        const int firstPixel = mode == cga::ScreenMode::Colour320 ? 4 : 8;
        for (int y = 0; y < 200; ++y) {
            const bool lit = frame.at(firstPixel, y) != frame.at(0, y);
            EXPECT_EQ(lit, y == GetParam().line) << "scan line " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Renderer, InterleaveTest,
                         testing::Values(InterleaveCase{0, 0}, InterleaveCase{1, 8192},
                                         InterleaveCase{2, 80}, InterleaveCase{3, 8272},
                                         InterleaveCase{198, 7920}, InterleaveCase{199, 16112}));

// --- blink phases ----------------------------------------------------------------------

struct BlinkCase {
    int milliseconds;
    bool blinkVisible;
    bool cursorVisible;
    friend void PrintTo(const BlinkCase& c, std::ostream* os) { *os << c.milliseconds << " ms"; }
};

class BlinkPhaseTest : public testing::TestWithParam<BlinkCase> {};

TEST_P(BlinkPhaseTest, PhasesFollowTheFieldCount) {
    const RenderOptions phase = blinkPhaseAt(std::chrono::milliseconds(GetParam().milliseconds));
    EXPECT_EQ(phase.blinkVisible, GetParam().blinkVisible);
    EXPECT_EQ(phase.cursorVisible, GetParam().cursorVisible);
}

// Fields are 1/60 s: the cursor turns every 8 fields (133.3 ms), characters every 16.
INSTANTIATE_TEST_SUITE_P(Renderer, BlinkPhaseTest,
                         testing::Values(BlinkCase{0, true, true}, BlinkCase{133, true, true},
                                         BlinkCase{134, true, false}, BlinkCase{266, true, false},
                                         BlinkCase{267, false, true}, BlinkCase{534, true, true}));

}  // namespace
}  // namespace quill::render

namespace quill::render {
namespace {

// A frame brought up to date by its changed rows is the frame rendered whole.
TEST(Renderer, DisplayRows_RenderAgainOnlyWhatChanged) {
    for (const cga::ScreenMode mode : {cga::ScreenMode::Colour320, cga::ScreenMode::Mono640}) {
        DisplaySnapshot before;
        before.mode = mode;
        for (std::size_t i = 0; i < before.videoMemory.size(); ++i) {
            before.videoMemory[i] = static_cast<std::uint8_t>(i * 37);
        }
        DisplaySnapshot after = before;
        after.videoMemory[cga::scanLineOffset(10)] ^= 0xFF;
        after.videoMemory[cga::scanLineOffset(11) + 79] ^= 0x0F;
        after.videoMemory[cga::scanLineOffset(150) + 3] ^= 0x30;
        Frame frame = renderDisplay(before);
        const Frame untouched = frame;
        renderDisplayRows(after, {}, {{10, 12}, {150, 151}}, frame);
        EXPECT_EQ(frame, renderDisplay(after));
        // Rows outside those given are left as they were; runs beyond the frame are cut.
        renderDisplayRows(before, {}, {{10, 11}, {150, 151}}, frame);
        EXPECT_NE(frame, untouched);
        renderDisplayRows(before, {}, {{11, 12}, {199, 400}}, frame);
        EXPECT_EQ(frame, untouched);
    }
    // A frame of another mode's size is rendered whole.
    DisplaySnapshot text;
    text.shownPage[3][4].character = 'Q';
    text.shownPage[3][4].attribute = 0x1F;
    Frame frame(320, 200);
    renderDisplayRows(text, {}, {{0, 1}}, frame);
    EXPECT_EQ(frame, renderDisplay(text));
    DisplaySnapshot colour;
    colour.mode = cga::ScreenMode::Colour320;
    colour.videoMemory[cga::scanLineOffset(150)] = 0x81;
    renderDisplayRows(colour, {}, {{0, 1}}, frame);  // the 640 x 200 frame of the text
    EXPECT_EQ(frame, renderDisplay(colour));
}

// In the text mode the text rows holding the lines given are rendered again, with the cursor
// and the blink phases asked for; the others stay.
TEST(Renderer, DisplayRows_TextRowsHoldingTheLines) {
    DisplaySnapshot before;
    before.cursor = {.row = 7, .column = 3, .visible = true};
    for (int row = 0; row < cga::kTextRows; ++row)
        before.shownPage[static_cast<std::size_t>(row)].fill(
            {static_cast<std::uint8_t>('A' + row), static_cast<std::uint8_t>(0x87 + row)});
    DisplaySnapshot after = before;
    after.shownPage[2][10] = {'#', 0x4E};
    after.cursor.row = 25;
    const RenderOptions hidden{.blinkVisible = false, .cursorVisible = true};
    Frame frame = renderDisplay(before);
    // Rows 3, 7 and 25 (lines 16..23, 48..55 and 192..199), given by a line within each.
    renderDisplayRows(after, {}, {{20, 21}, {48, 50}, {199, 230}}, frame);
    EXPECT_EQ(frame, renderDisplay(after));
    Frame blinked = renderDisplay(after);
    renderDisplayRows(after, hidden, {{0, 200}}, blinked);
    EXPECT_EQ(blinked, renderDisplay(after, hidden));
    Frame partly = renderDisplay(after);
    renderDisplayRows(after, hidden, {{8, 9}}, partly);  // row 2 only
    EXPECT_NE(partly, renderDisplay(after));
    EXPECT_NE(partly, renderDisplay(after, hidden));
}

}  // namespace
}  // namespace quill::render
