#include "frontend/terminal/sixel.h"

#include <gtest/gtest.h>

namespace quill::terminal {
namespace {

// 5 x 7: column 0 red (colour 4) in the first band's six rows, white (15) along the seventh row,
// black (0) elsewhere.
IndexedImage twoBands() {
    IndexedImage image{5, 7, std::vector<std::uint8_t>(35, 0)};
    for (int y = 0; y < 6; ++y) image.pixels[static_cast<std::size_t>(y * 5)] = 4;
    for (int x = 0; x < 5; ++x) image.pixels[static_cast<std::size_t>(6 * 5 + x)] = 15;
    return image;
}

TEST(Sixel, EncodesBandsColoursAndRepeats) {
    EXPECT_EQ(encodeSixel(twoBands()),
              "\x1bP0;1;0q\"1;1;5;7"                    // 1:1 pixels, 5 x 7
              "#0;2;0;0;0#4;2;67;0;0#15;2;100;100;100"  // the colours used, in percent
              "#0?!4~$#4~"  // band 1: black but column 0, then red in column 0 only
              "-#15!5@"     // band 2: its top row white
              "\x1b\\");
}

TEST(Sixel, ShortRunsStayLiteral) {
    IndexedImage image{7, 1, {2, 2, 2, 1, 1, 1, 1}};
    EXPECT_EQ(encodeSixel(image),
              "\x1bP0;1;0q\"1;1;7;1#1;2;0;0;67#2;2;0;67;0#1??"
              "?!4@$#2@@@\x1b\\");
}

TEST(Sixel, ScalesTheScreenByNearestNeighbour) {
    DisplaySnapshot s;
    s.mode = cga::ScreenMode::Colour320;
    s.background = 1;
    s.palette = 1;
    s.brightPalette = false;
    s.videoMemory[cga::scanLineOffset(199) + 79] = 0x03;  // the last pixel: colour 3
    const IndexedImage image = scaledScreen(s, 640, 480);
    ASSERT_EQ(image.pixels.size(), 640u * 480u);
    EXPECT_EQ(image.pixels.front(), 1);  // the background: adapter colour 1
    EXPECT_EQ(image.pixels.back(), 7);   // palette 1's colour 3: light grey
    EXPECT_EQ(image.pixels[640 * 480 - 3], 1);
}

TEST(Sixel, ThePictureFitsAt4To3AboveTheLastRow) {
    const SixelPlace wide = sixelPlace({160, 41}, {10, 20});  // 1600 x 800 pixels above the row
    EXPECT_EQ(wide.width, 1066);
    EXPECT_EQ(wide.height, 799);
    EXPECT_EQ(wide.cells, (PictureArea{26, 0, 107, 40}));
    const SixelPlace tall = sixelPlace({80, 61}, {8, 16});  // 640 x 960
    EXPECT_EQ(tall.width, 640);
    EXPECT_EQ(tall.height, 480);
    EXPECT_EQ(tall.cells, (PictureArea{0, 15, 80, 30}));
}

}  // namespace
}  // namespace quill::terminal
