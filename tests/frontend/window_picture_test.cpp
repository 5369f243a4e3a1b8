/*
 * Paints patterned frames into window-sized pixel buffers and checks each result against a slow
 * per-pixel calculation of what must be visible. WindowPicture is stateful: a first paint fills
 * the whole target, a later one may touch only what differs from the frame shown last, so the
 * tests keep the same picture and buffer across calls. Padding after every row catches writes past
 * the visible width. Separate tables check changedRects on its own, first over whole frames and
 * then limited to runs of rows.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "frontend/present/present.h"

namespace quill::window {
namespace {

using render::Frame;

constexpr ChannelShifts kShifts{};
constexpr std::uint32_t kUntouched = 0xDEADBEEF;  // the padding after each target row
constexpr int kPadding = 3;

// A frame whose neighbouring pixels all differ, so a wrong source pixel shows.
Frame patterned(int width, int height, int seed = 0) {
    // The channels wrap at 256, but steps of 7 across and 13 down still make neighbours differ.
    // Changing the seed by 1 changes every pixel, which gives a second frame with no pixel in
    // common with the first at the same place.
    Frame frame(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            frame.at(x, y) = {static_cast<std::uint8_t>(x * 7 + seed),
                              static_cast<std::uint8_t>(y * 13 + seed),
                              static_cast<std::uint8_t>((x ^ y) + seed)};
        }
    }
    return frame;
}

// Window pixels with padding at the end of each row, as surfaces often have.
struct Window {
    int width;
    int height;
    std::vector<std::uint32_t> pixels;

    // Visible pixels start as kUntouched too, so a pixel that paint skips shows up as wrong
    // instead of passing for black.
    Window(int w, int h)
        : width(w), height(h), pixels(static_cast<std::size_t>((w + kPadding) * h), kUntouched) {}
    // The second value is the row stride in pixels, padding included. The target points into this
    // Window's own vector, so it may be used only while the Window lives.
    PixelTarget target() { return {pixels.data(), width + kPadding, width, height, kShifts}; }
    // x may run past the width into the padding, up to width + kPadding - 1; shows() relies on
    // that.
    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * (width + kPadding) + x)];
    }
};

// What the window must show, worked out pixel by pixel: inside the 4:3 box the frame pixel
// under the centre of the window pixel (its box position plus a half, times the frame's size
// over the box's, rounded down), black outside.
std::uint32_t expectedAt(const Frame& frame, int width, int height, int x, int y) {
    const PixelRect box = letterbox4by3(width, height);
    // An empty box makes this true for every pixel, so the divisions below never see a zero size.
    if (x < box.x || y < box.y || x >= box.x + box.width || y >= box.y + box.height) {
        return pixelOf({0, 0, 0}, kShifts);
    }
    // Doubling both sides keeps the half-pixel centre in whole numbers. With a 640-wide frame in
    // an 800-wide box, the first column gives 1 * 640 / 1600 = 0 and the last gives 1599 * 640 /
    // 1600 = 639, so the result stays within the frame.
    const int sx = (2 * (x - box.x) + 1) * frame.width / (2 * box.width);
    const int sy = (2 * (y - box.y) + 1) * frame.height / (2 * box.height);
    return pixelOf(frame.at(sx, sy), kShifts);
}

// Every pixel of the window shows `frame`, and the padding is untouched.
testing::AssertionResult shows(const Window& window, const Frame& frame) {
    for (int y = 0; y < window.height; ++y) {
        for (int x = 0; x < window.width; ++x) {
            if (window.at(x, y) != expectedAt(frame, window.width, window.height, x, y)) {
                return testing::AssertionFailure() << "pixel " << x << "," << y << " is wrong";
            }
        }
        for (int x = window.width; x < window.width + kPadding; ++x) {
            if (window.at(x, y) != kUntouched) {
                return testing::AssertionFailure() << "padding of row " << y << " was written";
            }
        }
    }
    return testing::AssertionSuccess();
}

bool inside(const std::vector<PixelRect>& rects, int x, int y) {
    for (const PixelRect& r : rects) {
        // The right and bottom edges are exclusive: a rectangle at 5 with width 1 holds only
        // column 5.
        if (x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height) return true;
    }
    return false;
}

int area(const std::vector<PixelRect>& rects) {
    int total = 0;
    // Overlapping rectangles count twice, so painting the same pixels again uses up the area a
    // case allows.
    for (const PixelRect& r : rects) total += r.width * r.height;
    return total;
}

struct WholeCase {
    // The name becomes the suffix of the test's name, so it must be unique in its table and hold
    // only letters, digits and underscores.
    std::string name;
    int frameWidth;
    int frameHeight;
    int width;
    int height;
    friend void PrintTo(const WholeCase& c, std::ostream* os) { *os << c.name; }
};

class WholePaintTest : public testing::TestWithParam<WholeCase> {};

TEST_P(WholePaintTest, ScalesByNearestNeighbourInsideBlackBars) {
    const WholeCase& c = GetParam();
    const Frame frame = patterned(c.frameWidth, c.frameHeight);
    Window window(c.width, c.height);
    WindowPicture picture;
    const auto rects = picture.paint(frame, window.target());
    EXPECT_TRUE(shows(window, frame));
    ASSERT_EQ(rects.size(), 1u);
    // The painted rectangle covers the bars as well as the picture, since nothing in a new window
    // is black yet.
    EXPECT_EQ(rects[0], (PixelRect{0, 0, c.width, c.height}));
}

// The sizes cover exact doubling across, bars on either pair of sides, shrinking (320 from 640
// columns) and a window whose scale is not a whole number.
INSTANTIATE_TEST_SUITE_P(WindowPicture, WholePaintTest,
                         testing::Values(WholeCase{"Text1280x960", 640, 200, 1280, 960},
                                         WholeCase{"FourColour1280x960", 320, 200, 1280, 960},
                                         WholeCase{"WideBarsLeftAndRight", 640, 200, 1000, 600},
                                         WholeCase{"TallBarsAboveAndBelow", 640, 200, 700, 1000},
                                         WholeCase{"NarrowerThanTheFrame", 640, 200, 320, 240},
                                         WholeCase{"OddSize", 320, 200, 641, 481}),
                         [](const auto& testCase) { return testCase.param.name; });

struct ChangeCase {
    std::string name;
    int width;  // the window's; the frame is 640 x 200
    int height;
    std::function<void(Frame&)> change;
    // An upper bound, not an exact area: painting less is fine as long as every changed pixel is
    // covered.
    int mostArea;  // of the rectangles painted
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class ChangedPaintTest : public testing::TestWithParam<ChangeCase> {};

// After a change only its rectangles are painted, yet the window shows the new frame whole,
// and every window pixel that differs from the old frame's lies in a painted rectangle.
TEST_P(ChangedPaintTest, PaintsOnlyWhatChanged) {
    const ChangeCase& c = GetParam();
    const Frame before = patterned(640, 200);
    Frame after = before;
    c.change(after);
    Window window(c.width, c.height);
    WindowPicture picture;
    // This fills the buffer with the old frame. The second paint must use the same picture and
    // window, because the pixels it leaves alone have to be right already.
    picture.paint(before, window.target());
    const auto rects = picture.paint(after, window.target());
    EXPECT_TRUE(shows(window, after));
    EXPECT_LE(area(rects), c.mostArea);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            // Scaled pixels are compared, not frame pixels, so a changed dot that no window pixel
            // samples needs no rectangle.
            if (expectedAt(before, c.width, c.height, x, y) !=
                expectedAt(after, c.width, c.height, x, y)) {
                ASSERT_TRUE(inside(rects, x, y)) << x << "," << y << " changed but not sent";
            }
        }
    }
}

void setCell(Frame& frame, int column, int row, cga::Rgb colour) {
    for (int y = row * 8; y < row * 8 + 8; ++y) {
        for (int x = column * 8; x < column * 8 + 8; ++x) frame.at(x, y) = colour;
    }
}

INSTANTIATE_TEST_SUITE_P(
    WindowPicture, ChangedPaintTest,
    testing::Values(ChangeCase{"NothingChanged", 1280, 960, [](Frame&) {}, 0},
                    // One dot: 2 columns by 4 or 5 rows at 1280 x 960.
                    ChangeCase{"OneDot", 1280, 960,
                               [](Frame& f) {
                                   f.at(100, 50) = {1, 2, 3};
                               },
                               10},
                    // The cursor's cell: 16 columns by 8 scaled rows of at most 5.
                    ChangeCase{"OneCell", 1280, 960,
                               [](Frame& f) {
                                   setCell(f, 10, 5, {9, 9, 9});
                               },
                               16 * 40},
                    ChangeCase{"TwoDotsFarApart", 1280, 960,
                               [](Frame& f) {
                                   // Each dot covers 2 columns by 5 rows, 10 pixels, so both fit
                                   // in 20. One rectangle around the two corners would be the
                                   // whole window and fail the bound.
                                   f.at(0, 0) = {1, 1, 1};
                                   f.at(639, 199) = {1, 1, 1};
                               },
                               20},
                    ChangeCase{"ManyScatteredRows", 1280, 960,
                               [](Frame& f) {
                                   // These 67 dots lie on rows that don't touch. The bound is the
                                   // whole window because many separate changes may be merged into
                                   // one rectangle.
                                   for (int y = 0; y < 200; y += 3) f.at(y, y) = {5, 5, 5};
                               },
                               1280 * 960},
                    ChangeCase{"EveryPixel", 1000, 600,
                               [](Frame& f) { f = patterned(640, 200, 1); }, 1000 * 600},
                    ChangeCase{"DotThatANarrowWindowLeavesOut", 320, 240,
                               [](Frame& f) {
                                   // At 320 columns the sampled source column is 2x + 1, always
                                   // odd, so column 100 is never shown and nothing may be painted.
                                   f.at(100, 50) = {1, 2, 3};
                               },
                               0},
                    ChangeCase{"CellInAWideWindow", 1000, 600,
                               [](Frame& f) {
                                   // The frame's last cell, at the box's bottom right corner. In
                                   // the 800 x 600 box it scales to 10 columns by 24 rows; the
                                   // bound leaves 3 columns to spare.
                                   setCell(f, 79, 24, {7, 7, 7});
                               },
                               13 * 24}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(WindowPicture, NewSizesAndRepaintPaintEverything) {
    WindowPicture picture;
    Window small(640, 480);
    EXPECT_TRUE(picture.repaint(small.target()).empty());  // nothing shown yet

    const Frame text = patterned(640, 200);
    picture.paint(text, small.target());
    Window resized(800, 500);
    // The frame is the same as before, so only the new window size can call for the whole
    // rectangle.
    EXPECT_EQ(picture.paint(text, resized.target()), (std::vector<PixelRect>{{0, 0, 800, 500}}));
    EXPECT_TRUE(shows(resized, text));

    const Frame fourColour = patterned(320, 200, 2);
    // Here the window size stays and the frame size changes, which must also repaint everything.
    EXPECT_EQ(picture.paint(fourColour, resized.target()),
              (std::vector<PixelRect>{{0, 0, 800, 500}}));
    EXPECT_TRUE(shows(resized, fourColour));

    Window uncovered(800, 500);  // the same size, but its pixels were lost
    // No frame is passed, so repaint has to bring back the one painted last, the four-colour
    // frame.
    EXPECT_EQ(picture.repaint(uncovered.target()), (std::vector<PixelRect>{{0, 0, 800, 500}}));
    EXPECT_TRUE(shows(uncovered, fourColour));
    Window again(800, 500);
    // Frame and size both match the last paint, so without the final argument there would be no
    // change to paint and the new buffer would stay unfilled.
    picture.paint(fourColour, again.target(), true);
    EXPECT_TRUE(shows(again, fourColour));
}

// Dots that come and go, one frame after another: each change is measured against the frame
// shown last, so a dot taken away again is painted away.
TEST(WindowPicture, SeriesOfChanges_EachShownWhole) {
    WindowPicture picture;
    Window window(1280, 960);
    Frame frame = patterned(320, 200);
    picture.paint(frame, window.target());
    // Taken before the loop starts overwriting this pixel, so odd steps can restore it.
    const cga::Rgb original = frame.at(10, 10);
    for (int step = 0; step < 6; ++step) {
        // At step 0 this is the same pixel as the one set below, so white is overwritten at once.
        // From step 1 on, the white dots at 11,11 and beyond stay while 10,10 flips between its
        // original colour and {1, 1, 1}.
        frame.at(10 + step, 10 + step) = {255, 255, 255};
        if (step % 2 == 1) frame.at(10, 10) = original;
        if (step % 2 == 0) frame.at(10, 10) = {1, 1, 1};
        picture.paint(frame, window.target());
        ASSERT_TRUE(shows(window, frame)) << "after step " << step;
    }
}

TEST(WindowPicture, MinimisedWindowPaintsNothing) {
    WindowPicture picture;
    // The buffer has no pixels at all, so its data pointer may be null and paint must not write
    // through it.
    Window none(0, 0);
    EXPECT_TRUE(picture.paint(patterned(640, 200), none.target()).empty());
}

struct RectsCase {
    std::string name;
    std::function<void(Frame&)> change;
    std::vector<PixelRect> expected;
    friend void PrintTo(const RectsCase& c, std::ostream* os) { *os << c.name; }
};

class ChangedRectsTest : public testing::TestWithParam<RectsCase> {};

TEST_P(ChangedRectsTest, RunsOfChangedRowsBecomeRectangles) {
    const Frame before = patterned(640, 200);
    Frame after = before;
    GetParam().change(after);
    EXPECT_EQ(changedRects(before, after), GetParam().expected);
}

// Within a run of touching rows the rectangle spans the leftmost to the rightmost change: columns
// 10 to 30 give a width of 21. When the sizes differ, the result is the new frame's whole area,
// 320 x 200, not the old one's.
INSTANTIATE_TEST_SUITE_P(
    FrameChanges, ChangedRectsTest,
    testing::Values(
        RectsCase{"Equal", [](Frame&) {}, {}},
        RectsCase{"OnePixel",
                  [](Frame& f) {
                      f.at(5, 7) = {0, 0, 1};
                  },
                  {{5, 7, 1, 1}}},
        RectsCase{"ConsecutiveRowsJoin",
                  [](Frame& f) {
                      f.at(30, 10) = {0, 0, 1};
                      f.at(10, 11) = {0, 0, 1};
                      f.at(20, 11) = {0, 0, 1};
                  },
                  {{10, 10, 21, 2}}},
        RectsCase{"SeparateRowsStaySeparate",
                  [](Frame& f) {
                      f.at(0, 0) = {0, 0, 1};
                      f.at(639, 199) = {0, 0, 1};
                  },
                  {{0, 0, 1, 1}, {639, 199, 1, 1}}},
        RectsCase{"TooManyBecomeOne",
                  [](Frame& f) {
                      // Every other row changes, giving twice the allowed number of runs. The last
                      // is row 4 * kMostChangedRects - 2, hence the height one greater; it must
                      // stay below 200, so this case needs a limit of at most 50.
                      for (int y = 0; y < 2 * static_cast<int>(kMostChangedRects); ++y) {
                          f.at(100 + y, 2 * y) = {0, 0, 1};
                      }
                  },
                  {{100, 0, 2 * static_cast<int>(kMostChangedRects),
                    4 * static_cast<int>(kMostChangedRects) - 1}}},
        RectsCase{"OtherSizeIsWhole", [](Frame& f) { f = Frame(320, 200); }, {{0, 0, 320, 200}}}),
    [](const auto& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace quill::window

namespace quill::window {
namespace {

TEST(FrameChanges, OnlyTheGivenRowsAreCompared) {
    const render::Frame before = patterned(320, 200);
    render::Frame after = before;
    after.at(3, 20) = {0, 0, 1};
    after.at(4, 90) = {0, 0, 1};
    after.at(5, 91) = {0, 0, 1};
    // Row 20 also changed but lies outside the run, so it is not reported. A run's end is
    // exclusive.
    EXPECT_EQ(changedRects(before, after, render::RowRuns{{80, 100}}),
              (std::vector<PixelRect>{{4, 90, 2, 2}}));
    EXPECT_TRUE(changedRects(before, after, render::RowRuns{{0, 0}}).empty());
    EXPECT_TRUE(changedRects(before, after, render::RowRuns{}).empty());
    // Runs reaching beyond the frame are cut to its rows. The two rectangles are row 20 alone and
    // rows 90 and 91 joined.
    EXPECT_EQ(changedRects(before, after, render::RowRuns{{-5, 500}}).size(), 2u);
    // Each run gives its own rectangles, even where two runs meet.
    EXPECT_EQ(changedRects(before, after, render::RowRuns{{20, 21}, {90, 91}, {91, 92}}),
              (std::vector<PixelRect>{{3, 20, 1, 1}, {4, 90, 1, 1}, {5, 91, 1, 1}}));
}

}  // namespace
}  // namespace quill::window
