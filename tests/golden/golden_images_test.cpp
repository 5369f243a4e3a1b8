// Golden pictures of whole screens, compared by decoded pixels. See tests/golden/README.md for
// how to look at a difference and how to accept a new picture.
#include <gtest/gtest.h>

#include <string>

#include "console/console_test_support.h"
#include "frontend/headless/headless_machine.h"
#include "golden/golden_support.h"
#include "show/files/image_file.h"

namespace quill {
namespace {

using golden::expectGolden;

struct GoldenCase {
    const char* name;
    const char* keys;  // script keys from start, one a line: names as quill-script's press
    friend void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }
};

void pressAll(HeadlessMachine& m, std::string_view keys) {
    while (!keys.empty()) {
        const auto end = keys.find('\n');
        const std::string_view key = keys.substr(0, end);
        if (!key.empty() && key.front() == '=') {
            m.type(key.substr(1));
        } else {
            ASSERT_TRUE(m.pressNamed(key)) << key;
        }
        keys = end == std::string_view::npos ? std::string_view{} : keys.substr(end + 1);
    }
}

class GoldenImage : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenImage, ScreenMatchesGoldenPicture) {
    HeadlessMachine m;
    pressAll(m, GetParam().keys);
    expectGolden(m, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GoldenImage,
    ::testing::Values(GoldenCase{"main_menu", "Enter"},
                      GoldenCase{"information_page", "Enter\nDown\nDown\nDown\nEnter"},
                      GoldenCase{"instructions_page", "Enter\nDown\nDown\nDown\nDown\nEnter"},
                      GoldenCase{
                          "editor_with_events",
                          "Enter\nDown\nDown\nEnter\nF1\n=demo\nEnter\nm\n=20\nEnter\n=2\n"
                          "Enter\n=100,50\nEnter\nt\n=5\nEnter\n=HELLO\nEnter\n=5,c\nEnter\nX"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Pictures drawn from image files on the 320 x 200 screen. The files are made here: a screen
// image of diagonal bands, a half screen (even lines only) over it, and a picture of four
// colour stripes drawn at the right edge, at a negative corner, and as its top row only.
std::string imageBytes(const std::vector<std::uint8_t>& data) {
    const auto header = encodeImageHeader({0xB800, 0, static_cast<std::uint16_t>(data.size())});
    return std::string(header.begin(), header.end()) + std::string(data.begin(), data.end());
}

std::vector<std::uint8_t> stripesPicture(int widthBits, int rows) {
    const std::size_t rowBytes = pictureRowBytes(widthBits);
    std::vector<std::uint8_t> p(kPictureHeaderBytes + rowBytes * static_cast<std::size_t>(rows));
    setPictureWord(p, 0, widthBits);
    setPictureWord(p, 2, rows);
    for (int r = 0; r < rows; ++r)
        for (std::size_t b = 0; b < rowBytes; ++b)
            p[kPictureHeaderBytes + static_cast<std::size_t>(r) * rowBytes + b] =
                static_cast<std::uint8_t>(0x55 * (1 + (r / 8 + static_cast<int>(b / 4)) % 3));
    return p;
}

TEST(GoldenPictures, ImageFilesDrawnOnTheFourColourScreen) {
    testing_support::ScratchDirectory dir;
    std::vector<std::uint8_t> bands(cga::kVideoMemoryBytes);
    for (std::size_t i = 0; i < bands.size(); ++i)
        bands[i] = static_cast<std::uint8_t>(0x55 * ((i / 80 + i % 80) / 6 % 4));
    dir.write("BANDS.SCN", imageBytes(bands));
    dir.write("HALF.SCN", imageBytes(std::vector<std::uint8_t>(4000, 0xFF)));
    dir.write("STRIPES.PIC", imageBytes(stripesPicture(598, 68)));
    dir.write("SMALL.PIC", imageBytes(stripesPicture(64, 40)));
    HeadlessMachine m(
        [](Console& c) {
            PictureSlots slots;
            c.screen().selectScreen({.mode = cga::ScreenMode::Colour320});
            c.screen().setGraphicsColours(1, 1);
            LoadImageFile(c, "BANDS.SCN", kScreenBuffer);
            LoadImageFile(c, "HALF.SCN", kScreenBuffer);
            LoadImageFile(c, "STRIPES.PIC", slots[1]);
            LoadImageFile(c, "SMALL.PIC", slots[3]);
            DrawPicture(c, slots[1], 21, 124);
            DrawPicture(c, slots[3], -10, -6);
            slots[3].setRows(1);
            DrawPicture(c, slots[3], 200, 60);
            c.keyboard().readKeys(1);
        },
        testing_support::driveC(dir.path()));
    expectGolden(m, "image_files_320");
}

}  // namespace
}  // namespace quill
