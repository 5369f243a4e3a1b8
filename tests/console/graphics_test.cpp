#include <gtest/gtest.h>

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

struct CircleCase {
    const char* what;
    ScreenMode mode;
    double aspect;
    std::vector<std::pair<int, int>> on;
    std::vector<std::pair<int, int>> off;
};

void PrintTo(const CircleCase& c, std::ostream* os) {
    *os << c.what;
}

class ConsoleCircle : public ::testing::TestWithParam<CircleCase> {};

// A circle round (160, 100) of radius 40 in colour 1, read back pixel by pixel.
TEST_P(ConsoleCircle, PixelsOnAndOffTheArc) {
    const CircleCase& k = GetParam();
    std::vector<int> on, off;
    HeadlessMachine m([&](Console& c) {
        c.screen().selectScreen({.mode = k.mode});
        c.graphics().drawCircle({.centreX = 160, .centreY = 100, .radius = 40, .aspect = k.aspect},
                                1);
        for (auto [x, y] : k.on) on.push_back(c.graphics().getPixel(x, y));
        for (auto [x, y] : k.off) off.push_back(c.graphics().getPixel(x, y));
        c.keyboard().readKeys(1);
    });
    EXPECT_EQ(on, std::vector<int>(k.on.size(), 1)) << k.what;
    EXPECT_EQ(off, std::vector<int>(k.off.size(), 0)) << k.what;
}

INSTANTIATE_TEST_SUITE_P(
    Aspects, ConsoleCircle,
    ::testing::Values(CircleCase{"320: aspect 0.5 flattens the vertical radius",
                                 ScreenMode::Colour320,
                                 0.5,
                                 {{200, 100}, {120, 100}, {160, 80}, {160, 120}},
                                 {{160, 60}, {160, 140}, {160, 100}, {199, 90}}},
                      CircleCase{"320: aspect 2 narrows the horizontal radius",
                                 ScreenMode::Colour320,
                                 2.0,
                                 {{180, 100}, {140, 100}, {160, 60}, {160, 140}},
                                 {{200, 100}, {120, 100}, {160, 100}}},
                      CircleCase{"640: aspect 1 is round",
                                 ScreenMode::Mono640,
                                 1.0,
                                 {{200, 100}, {120, 100}, {160, 60}, {160, 140}, {188, 72}},
                                 {{160, 100}, {190, 100}, {200, 60}}},
                      CircleCase{"640: aspect 0.25",
                                 ScreenMode::Mono640,
                                 0.25,
                                 {{200, 100}, {120, 100}, {160, 90}, {160, 110}},
                                 {{160, 60}, {160, 100}}}));

TEST(ConsoleCircle, ArcRunsAnticlockwiseFromStartToEnd) {
    // A quarter from angle 0 (right) to pi/2 (top).
    const auto quarter = arcPixels(
        {.centreX = 100, .centreY = 100, .radius = 20, .startAngle = 0, .endAngle = kFullTurn / 4});
    ASSERT_FALSE(quarter.empty());
    EXPECT_EQ(quarter.front(), (PixelPoint{120, 100}));
    EXPECT_EQ(quarter.back(), (PixelPoint{100, 80}));
    for (const PixelPoint& p : quarter) {
        EXPECT_GE(p.x, 100);
        EXPECT_LE(p.y, 100);
    }
    for (std::size_t i = 1; i < quarter.size(); ++i) {  // consecutive pixels touch
        EXPECT_LE(std::abs(quarter[i].x - quarter[i - 1].x), 1);
        EXPECT_LE(std::abs(quarter[i].y - quarter[i - 1].y), 1);
    }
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
