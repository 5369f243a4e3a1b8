#include "frontend/common/shown_picture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace quill::frontend {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

constexpr render::RenderOptions kOn{.blinkVisible = true, .cursorVisible = true};
constexpr render::RenderOptions kOff{.blinkVisible = false, .cursorVisible = false};

ShownPicture shown(const DisplaySnapshot& s, render::RenderOptions phase) {
    return {s, shownPhases(s, phase)};
}

class ShownPictureTest : public testing::Test {
  protected:
    DisplaySnapshot text_;  // text mode, cursor hidden, nothing blinks
};

TEST_F(ShownPictureTest, HiddenCursor_MovingChangesNothing) {
    DisplaySnapshot moved = text_;
    moved.cursor.column = 40;
    EXPECT_TRUE(samePicture(shown(text_, kOn), shown(moved, kOn)));
}

TEST_F(ShownPictureTest, DrawnCursor_MovingOrBlinkingChangesThePicture) {
    text_.cursor.visible = true;
    DisplaySnapshot moved = text_;
    moved.cursor.column = 40;
    EXPECT_FALSE(samePicture(shown(text_, kOn), shown(moved, kOn)));
    EXPECT_FALSE(samePicture(shown(text_, kOn), shown(text_, kOff)));
}

TEST_F(ShownPictureTest, CursorOnAnotherPage_IsNotDrawn) {
    text_.cursor.visible = true;
    text_.cursorOnShownPage = false;
    EXPECT_TRUE(samePicture(shown(text_, kOn), shown(text_, kOff)));
}

TEST_F(ShownPictureTest, BlinkPhase_MattersOnlyWhereACellBlinks) {
    EXPECT_TRUE(samePicture(shown(text_, kOn), shown(text_, kOff)));
    text_.shownPage[3][5].attribute = cga::textAttribute(31, 0);
    EXPECT_FALSE(samePicture(shown(text_, kOn), shown(text_, kOff)));
}

TEST_F(ShownPictureTest, TextCell_ChangeIsSeen) {
    DisplaySnapshot changed = text_;
    changed.shownPage[24][79].character = 'X';
    EXPECT_FALSE(samePicture(shown(text_, kOn), shown(changed, kOn)));
}

TEST(ShownPicture, GraphicsModes_MemoryAndColoursCountTheTextPageDoesNot) {
    DisplaySnapshot graphics;
    graphics.mode = cga::ScreenMode::Colour320;
    DisplaySnapshot page = graphics;
    page.shownPage[0][0].character = 'X';
    EXPECT_TRUE(samePicture(shown(graphics, kOn), shown(page, kOff)));
    DisplaySnapshot memory = graphics;
    memory.videoMemory[8192] = 0x55;
    EXPECT_FALSE(samePicture(shown(graphics, kOn), shown(memory, kOn)));
    DisplaySnapshot palette = graphics;
    palette.palette = 0;
    EXPECT_FALSE(samePicture(shown(graphics, kOn), shown(palette, kOn)));
    DisplaySnapshot mono = graphics;
    mono.mode = cga::ScreenMode::Mono640;
    EXPECT_FALSE(samePicture(shown(graphics, kOn), shown(mono, kOn)));
}

TEST(ShownPicture, ChangedScanLines_TheRunsOfChangedLines) {
    DisplaySnapshot before;
    before.mode = cga::ScreenMode::Colour320;
    const auto lines = [&](const DisplaySnapshot& after) {
        return changedScanLines(shown(before, kOn), shown(after, kOn));
    };
    EXPECT_EQ(lines(before), render::RowRuns{});
    DisplaySnapshot one = before;
    one.videoMemory[cga::scanLineOffset(57) + 79] = 0x03;  // the last byte of an odd line
    EXPECT_EQ(lines(one), (render::RowRuns{{57, 58}}));
    DisplaySnapshot two = one;
    two.videoMemory[cga::scanLineOffset(120)] = 0x40;
    EXPECT_EQ(lines(two), (render::RowRuns{{57, 58}, {120, 121}}));
    DisplaySnapshot next = two;  // an even line and the odd one below it, in two memory banks
    next.videoMemory[cga::scanLineOffset(58)] = 0x40;
    EXPECT_EQ(lines(next), (render::RowRuns{{57, 59}, {120, 121}}));
    DisplaySnapshot edges = before;
    edges.videoMemory[cga::scanLineOffset(0)] = 1;
    edges.videoMemory[cga::scanLineOffset(199) + 40] = 1;
    EXPECT_EQ(lines(edges), (render::RowRuns{{0, 1}, {199, 200}}));
    // Colours or mode changed: every line may differ.
    DisplaySnapshot palette = one;
    palette.palette = 0;
    EXPECT_EQ(lines(palette), std::nullopt);
    DisplaySnapshot mono = one;
    mono.mode = cga::ScreenMode::Mono640;
    EXPECT_EQ(lines(mono), std::nullopt);
    DisplaySnapshot text;
    EXPECT_EQ(lines(text), std::nullopt);
}

// In the text mode: the eight scan lines of each text row that can look different.
TEST(ShownPicture, ChangedScanLines_TextRowsThatCanDiffer) {
    DisplaySnapshot base;
    base.cursor = {.row = 2, .column = 5, .visible = true};
    base.shownPage[9][3].attribute = 0x87;  // blinks
    struct Case {
        const char* name;
        std::function<void(DisplaySnapshot&)> change;
        render::RenderOptions phase;  // of the second picture (the first's is kOn)
        render::RowRuns lines;
    };
    const Case cases[] = {
        {"nothing", [](DisplaySnapshot&) {}, kOn, {}},
        {"a cell", [](DisplaySnapshot& s) { s.shownPage[3][70].character = 'Q'; }, kOn, {{24, 32}}},
        {"two rows together",
         [](DisplaySnapshot& s) {
             s.shownPage[3][0].attribute = 0x17;
             s.shownPage[4][79].character = '!';
         },
         kOn,
         {{24, 40}}},
        // The cursor covers lines 6 and 7 of its cell, and changes only those.
        {"the cursor moved to another row",
         [](DisplaySnapshot& s) { s.cursor.row = 6; },
         kOn,
         {{14, 16}, {46, 48}}},
        {"the cursor's shape", [](DisplaySnapshot& s) { s.cursor.firstLine = 0; }, kOn, {{8, 16}}},
        {"the cursor wraps round its cell",
         [](DisplaySnapshot& s) {
             s.cursor.firstLine = 7;
             s.cursor.lastLine = 1;
         },
         kOn,
         {{8, 10}, {14, 16}}},
        {"the cursor hidden",
         [](DisplaySnapshot& s) { s.cursor.visible = false; },
         kOn,
         {{14, 16}}},
        {"the cursor's row changed too",
         [](DisplaySnapshot& s) {
             s.cursor.row = 6;
             s.shownPage[1][0].character = '*';
         },
         kOn,
         {{8, 16}, {46, 48}}},
        {"both phases flip", [](DisplaySnapshot&) {}, kOff, {{14, 16}, {72, 80}}},
        {"the characters' phase",
         [](DisplaySnapshot&) {},
         render::RenderOptions{.blinkVisible = false, .cursorVisible = true},
         {{72, 80}}},
    };
    for (const Case& c : cases) {
        DisplaySnapshot after = base;
        c.change(after);
        EXPECT_EQ(changedScanLines(shown(base, kOn), shown(after, c.phase)), c.lines) << c.name;
    }
}

// The next change is strictly later, the phase holds until it, and it changes there.
TEST(ShownPicture, NextBlinkChange_IsWhereTheCursorPhaseFlips) {
    for (const nanoseconds t :
         {nanoseconds(0), nanoseconds(milliseconds(1)), nanoseconds(133'333'333),
          nanoseconds(133'333'334), nanoseconds(milliseconds(5000)),
          nanoseconds(milliseconds(98765))}) {
        const nanoseconds next = nextBlinkChange(t);
        ASSERT_GT(next, t);
        EXPECT_LE(next - t, nanoseconds(133'333'334)) << t.count();
        EXPECT_EQ(render::blinkPhaseAt(next - nanoseconds(1)).cursorVisible,
                  render::blinkPhaseAt(t).cursorVisible)
            << t.count();
        EXPECT_NE(render::blinkPhaseAt(next).cursorVisible, render::blinkPhaseAt(t).cursorVisible)
            << t.count();
    }
}

}  // namespace
}  // namespace quill::frontend
