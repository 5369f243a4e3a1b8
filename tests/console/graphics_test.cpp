#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "console/model/circle_arc.h"
#include "console/model/pixel_memory.h"
#include "console_test_support.h"

namespace quill {
namespace {

using cga::ScreenMode;
using testing_support::recordErrors;

struct PixelCase {
    ScreenMode mode;
    int x, y, colour;
    std::size_t byte;
    std::uint8_t value;  // the byte after setting the pixel in empty memory
};

void PrintTo(const PixelCase& c, std::ostream* os) {
    *os << (c.mode == ScreenMode::Colour320 ? "320" : "640") << " (" << c.x << "," << c.y << ")";
}

class PixelLayout : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelLayout, InterleavedBanksLeftmostPixelHighBits) {
    const PixelCase& c = GetParam();
    VideoMemoryBytes memory{};
    writePixel(memory, c.mode, c.x, c.y, c.colour);
    EXPECT_EQ(memory[c.byte], c.value);
    EXPECT_EQ(readPixel(memory, c.mode, c.x, c.y), c.colour);
    int set = 0;
    for (auto b : memory) set += b != 0;
    EXPECT_EQ(set, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PixelLayout,
    ::testing::Values(PixelCase{ScreenMode::Colour320, 0, 0, 3, 0, 0xC0},
                      PixelCase{ScreenMode::Colour320, 1, 0, 2, 0, 0x20},
                      PixelCase{ScreenMode::Colour320, 3, 0, 1, 0, 0x01},
                      PixelCase{ScreenMode::Colour320, 4, 2, 3, 81, 0xC0},
                      PixelCase{ScreenMode::Colour320, 3, 1, 3, 8192, 0x03},
                      PixelCase{ScreenMode::Colour320, 319, 199, 2, 8192 + 80 * 99 + 79, 0x02},
                      PixelCase{ScreenMode::Mono640, 0, 0, 1, 0, 0x80},
                      PixelCase{ScreenMode::Mono640, 9, 1, 1, 8193, 0x40},
                      PixelCase{ScreenMode::Mono640, 639, 198, 1, 80 * 99 + 79, 0x01}));

// The one formula for a pixel's place in its scan line, against a plain count of pixels a
// byte, for every x of both graphics modes.
TEST(PixelLayout, PixelInLineAgreesWithCountingPixelsAByte) {
    for (const int bits : {1, 2}) {
        const int perByte = 8 / bits;
        for (int x = 0; x < 640 / bits; ++x) {
            const cga::PixelInLine at = cga::pixelInLine(bits, x);
            EXPECT_EQ(at.byte, static_cast<std::size_t>(x / perByte)) << bits << " bits, x " << x;
            EXPECT_EQ(at.shift, (perByte - 1 - x % perByte) * bits) << bits << " bits, x " << x;
        }
    }
}

TEST(PixelLayout, WritingKeepsNeighbours_XorTwiceRestores) {
    VideoMemoryBytes memory{};
    memory[0] = 0xFF;
    writePixel(memory, ScreenMode::Colour320, 1, 0, 0);
    EXPECT_EQ(memory[0], 0xCF);
    xorPixel(memory, ScreenMode::Colour320, 2, 0, 2);
    EXPECT_EQ(memory[0], 0xC7);
    xorPixel(memory, ScreenMode::Colour320, 2, 0, 2);
    EXPECT_EQ(memory[0], 0xCF);
}

TEST(ConsoleGraphics, OffScreenIsNotDrawnAndReadsMinusOne) {
    std::vector<int> read;
    VideoMemoryBytes after{};
    HeadlessMachine m([&](Console& c) {
        c.screen().selectScreen({.mode = ScreenMode::Colour320});
        for (auto [x, y] :
             std::vector<std::pair<int, int>>{{320, 0}, {-1, 5}, {0, 200}, {10, -1}}) {
            c.graphics().setPixel(x, y, 3);
            read.push_back(c.graphics().getPixel(x, y));
        }
        c.graphics().setPixel(319, 199, 3);
        read.push_back(c.graphics().getPixel(319, 199));
        read.push_back(c.graphics().getPixel(0, 0));
        c.screen().selectScreen({.mode = ScreenMode::Mono640});
        read.push_back(c.graphics().getPixel(639, 0));
        read.push_back(c.graphics().getPixel(640, 0));
        after = c.graphics().videoMemory();
        c.keyboard().readKeys(1);
    });
    EXPECT_EQ(read, (std::vector<int>{-1, -1, -1, -1, 3, 0, 0, -1}));
    EXPECT_EQ(after, VideoMemoryBytes{});
}

TEST(ConsoleGraphics, ColourOutOfRangeOrTextModeRaises5) {
    std::vector<ErrorCode> errors;
    HeadlessMachine m([&](Console& c) {
        recordErrors(c, errors);
        c.graphics().setPixel(0, 0, 1);  // text mode
        c.screen().selectScreen({.mode = ScreenMode::Colour320});
        c.graphics().setPixel(0, 0, 4);
        c.graphics().setPixel(0, 0, -1);
        c.graphics().drawCircle({.centreX = 10, .centreY = 10, .radius = 5, .startAngle = -1}, 1);
        c.screen().selectScreen({.mode = ScreenMode::Mono640});
        c.graphics().setPixel(0, 0, 2);
        c.graphics().setPixel(0, 0, 1);
        c.keyboard().readKeys(1);
    });
    EXPECT_EQ(errors, std::vector<ErrorCode>(5, ErrorCode::IllegalFunctionCall));
}

struct OutlineCase {
    const char* what;
    double radius, aspect;
    int rx, ry;  // the outline's horizontal and vertical radii
};

void PrintTo(const OutlineCase& c, std::ostream* os) {
    *os << c.what;
}

class CircleOutline : public ::testing::TestWithParam<OutlineCase> {};

bool touches(PixelPoint a, PixelPoint b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1 && !(a == b);
}

// A full outline round (0, 0): a closed chain of distinct pixels, each touching the next at a
// side or a corner, every pixel within a pixel of the true ellipse, and its four extreme
// points on the axes. A round one is one pixel per step: no pixel has a neighbour beside it and
// one above or below it, as a heavier outline has (scaling one coordinate may join steps).
TEST_P(CircleOutline, ThinClosedChainOnTheEllipse) {
    const OutlineCase& k = GetParam();
    std::vector<PixelPoint> points = arcPixels({.radius = k.radius, .aspect = k.aspect});
    ASSERT_GT(points.size(), 4u);
    EXPECT_EQ(points.front(), points.back());
    EXPECT_EQ(points.front(), (PixelPoint{k.rx, 0}));
    points.pop_back();
    std::set<std::pair<int, int>> set;
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_TRUE(touches(points[i], points[(i + 1) % points.size()])) << i;
        set.insert({points[i].x, points[i].y});
    }
    EXPECT_EQ(set.size(), points.size()) << "a pixel visited twice";
    for (auto [x, y] : set) {
        const bool beside = set.count({x - 1, y}) || set.count({x + 1, y});
        const bool above = set.count({x, y - 1}) || set.count({x, y + 1});
        if (k.aspect == 1) {
            EXPECT_FALSE(beside && above) << x << "," << y;
        }
        const double off = std::hypot(x / static_cast<double>(k.rx), y / static_cast<double>(k.ry));
        EXPECT_LE(std::abs(off - 1) * std::min(k.rx, k.ry), 1.0) << x << "," << y;
    }
    for (auto p : {std::pair{-k.rx, 0}, {0, k.ry}, {0, -k.ry}}) EXPECT_TRUE(set.count(p));
}

INSTANTIATE_TEST_SUITE_P(
    Aspects, CircleOutline,
    ::testing::Values(OutlineCase{"radius 80 round", 80, 1, 80, 80},
                      OutlineCase{"radius 3 round", 3, 1, 3, 3},
                      OutlineCase{"radius 40 aspect 0.5", 40, 0.5, 40, 20},
                      OutlineCase{"radius 90 aspect 1 / 1.95", 90, 1 / 1.95, 90, 46},
                      OutlineCase{"radius 40 aspect 2 scales x", 40, 2, 20, 40},
                      OutlineCase{"radius 90 aspect 2.05 scales x by 125/256", 90, 2.05, 44, 90},
                      OutlineCase{"radius 40.5 rounds to 41", 40.5, 1, 41, 41}));

TEST(CircleOutline, RadiusZeroIsTheCentre_AspectZeroAFlatLine) {
    const auto dot = arcPixels({.centreX = 7, .centreY = 9, .radius = 0});
    ASSERT_FALSE(dot.empty());
    for (const PixelPoint& p : dot) EXPECT_EQ(p, (PixelPoint{7, 9}));
    for (const PixelPoint& p : arcPixels({.radius = 10, .aspect = 0})) EXPECT_EQ(p.y, 0);
}

// The circle of radius 80 round (320, 100) on the 640 x 200 screen, as the platform drew it:
// about 8 x 80 / sqrt 2 pixels (a side-touching outline takes some 536).
TEST(ConsoleCircle, Radius80In640IsAThinOutlineOfAbout450Pixels) {
    VideoMemoryBytes memory{};
    HeadlessMachine m([&](Console& c) {
        c.screen().selectScreen({.mode = ScreenMode::Mono640});
        c.graphics().drawCircle({.centreX = 320, .centreY = 100, .radius = 80}, 1);
        memory = c.graphics().videoMemory();
        c.keyboard().readKeys(1);
    });
    int lit = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x) lit += readPixel(memory, ScreenMode::Mono640, x, y);
    EXPECT_NEAR(lit, 8 * 80 / std::sqrt(2.0), 8);
    for (auto [x, y] : {std::pair{400, 100}, {240, 100}, {320, 20}, {320, 180}})
        EXPECT_EQ(readPixel(memory, ScreenMode::Mono640, x, y), 1) << x << "," << y;
    EXPECT_EQ(readPixel(memory, ScreenMode::Mono640, 320, 100), 0);
}

TEST(ConsoleCircle, ArcsCountPointsAlongTheCircleAnticlockwise) {
    const auto full = arcPixels({.radius = 20});
    const double n = static_cast<double>(full.size() - 1);
    // A quarter from angle 0 (right) to pi/2 (top).
    const auto quarter = arcPixels(
        {.centreX = 100, .centreY = 100, .radius = 20, .startAngle = 0, .endAngle = kFullTurn / 4});
    ASSERT_FALSE(quarter.empty());
    EXPECT_EQ(quarter.front(), (PixelPoint{120, 100}));
    EXPECT_EQ(quarter.back(), (PixelPoint{100, 80}));
    EXPECT_NEAR(static_cast<double>(quarter.size()), n / 4 + 1, 1);
    for (std::size_t i = 0; i < quarter.size(); ++i) {
        EXPECT_GE(quarter[i].x, 100);
        EXPECT_LE(quarter[i].y, 100);
        if (i > 0) {
            EXPECT_TRUE(touches(quarter[i - 1], quarter[i]));
        }
    }
    // From 3/4 of a turn on through angle 0 to 1/4: the right half, top to bottom excluded.
    const auto right =
        arcPixels({.radius = 20, .startAngle = kFullTurn * 3 / 4, .endAngle = kFullTurn / 4});
    EXPECT_EQ(right.front(), (PixelPoint{0, 20}));
    EXPECT_EQ(right.back(), (PixelPoint{0, -20}));
    for (const PixelPoint& p : right) EXPECT_GE(p.x, 0);
    EXPECT_NEAR(static_cast<double>(right.size()), n / 2 + 1, 1);
}

TEST(ConsoleGraphics, XorPixelsAndVideoMemoryLoad) {
    VideoMemoryBytes once{}, twice{};
    int loaded = -1;
    HeadlessMachine m([&](Console& c) {
        c.screen().selectScreen({.mode = ScreenMode::Colour320});
        const std::vector<PixelXor> picture{{0, 0, 3}, {1, 1, 2}, {400, 0, 3}};
        c.graphics().xorPixels(picture);
        once = c.graphics().videoMemory();
        c.graphics().xorPixels(picture);
        twice = c.graphics().videoMemory();
        const std::vector<std::uint8_t> bytes(8192 + 1, 0x55);
        c.graphics().loadVideoMemory(bytes);
        loaded = c.graphics().getPixel(0, 1);
        c.keyboard().readKeys(1);
    });
    EXPECT_EQ(once[0], 0xC0);
    EXPECT_EQ(once[8192], 0x20);
    EXPECT_EQ(twice, VideoMemoryBytes{});
    EXPECT_EQ(loaded, 1);
}

}  // namespace
}  // namespace quill
