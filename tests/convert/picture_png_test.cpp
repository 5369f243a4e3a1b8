// Pictures from drawings: the nearest colour of each pixel, the bit packing of both modes with
// rows starting on new bytes, the refusals, the words and the generated source.
#include "convert/picture_png.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/model/image_format.h"
#include "frontend/render/graphics_colours.h"

namespace quill::convert {
namespace {

const auto kColours = render::colours320(0, 0, true);  // black, green, red, yellow

render::Frame drawing(int width, int height, const std::vector<int>& numbers,
                      std::span<const cga::Rgb> colours = kColours) {
    render::Frame frame(width, height);
    for (std::size_t i = 0; i < numbers.size(); ++i)
        frame.pixels[i] = colours[static_cast<std::size_t>(numbers[i])];
    return frame;
}

TEST(PictureFromDrawing, FourColours_TwoBitsAPixel_RowsOnWholeBytes) {
    // 5 x 2: 10 bits a row, so 2 bytes a row, the unused bits 0.
    const auto bytes = pictureFromDrawing(drawing(5, 2, {0, 1, 2, 3, 3, 3, 2, 1, 0, 1}), kColours);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{10, 0, 2, 0, 0b00'01'10'11, 0b11'000000,
                                                0b11'10'01'00, 0b01'000000}));
    // The layout's own reader sees the same pixels.
    EXPECT_EQ(pictureWord(bytes, 0), 10);
    EXPECT_EQ(picturePixel(bytes, cga::ScreenMode::Colour320, 4, 1), 1);
}

TEST(PictureFromDrawing, TwoColours_OneBitAPixel) {
    const auto bytes = pictureFromDrawing(
        drawing(9, 1, {1, 0, 1, 1, 0, 0, 0, 1, 1}, render::kColours640), render::kColours640);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{9, 0, 1, 0, 0b1011'0001, 0b1'0000000}));
}

TEST(PictureFromDrawing, OffPaletteColoursTakeTheNearest) {
    render::Frame frame(3, 1);
    frame.pixels = {{0x30, 0x30, 0x30}, {0x40, 0xF0, 0x40}, {0xF0, 0xF0, 0x20}};
    EXPECT_EQ(colourNumbers(frame, kColours), (std::vector<std::uint8_t>{0, 1, 3}));
}

TEST(PictureFromDrawing, Refusals) {
    const std::vector<cga::Rgb> three(kColours.begin(), kColours.begin() + 3);
    EXPECT_THROW(pictureFromDrawing(drawing(2, 2, {}), three), ConvertError);
    EXPECT_THROW(pictureFromDrawing(render::Frame(0, 0), kColours), ConvertError);
    EXPECT_THROW(pictureFromDrawing(render::Frame(16384, 1), kColours), ConvertError);
    EXPECT_NO_THROW(pictureFromDrawing(render::Frame(16383, 1), kColours));
}

TEST(PictureWords, LowByteFirst_AnOddLastByteInTheLowHalf) {
    const std::vector<std::uint8_t> bytes{0x56, 0x02, 0x44, 0x00, 0xAB};
    EXPECT_EQ(pictureWords(bytes), (std::vector<std::uint16_t>{0x0256, 0x0044, 0x00AB}));
}

TEST(WordsSource, DefinesTheSymbolOverTheWords) {
    const std::string source =
        wordsSource(std::vector<std::uint16_t>{598, 68, 65535}, "kArt", "art.png");
    EXPECT_NE(source.find("art.png"), std::string::npos);
    EXPECT_NE(source.find("kWords[3] = {\n    598, 68, 65535,\n};"), std::string::npos);
    EXPECT_NE(source.find("const std::span<const std::uint16_t> kArt{kWords};"), std::string::npos);
}

}  // namespace
}  // namespace quill::convert
