// The picture layout and its exclusive-or drawing, against a naive reference of the rule.
#include "console/model/image_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "console/model/pixel_memory.h"

namespace quill {
namespace {

using cga::ScreenMode;

// A picture store: the two words, then rows of ceil(width / 8) bytes of a fixed pattern.
std::vector<std::uint8_t> picture(int width, int rows, std::size_t extraBytes = 0) {
    const std::size_t rowBytes = pictureRowBytes(width);
    const std::size_t dataRows = rows > 0 ? static_cast<std::size_t>(rows) : 0;
    std::vector<std::uint8_t> store(kPictureHeaderBytes + rowBytes * dataRows + extraBytes);
    setPictureWord(store, 0, width);
    setPictureWord(store, 2, rows);
    for (std::size_t i = kPictureHeaderBytes; i < store.size(); ++i)
        store[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return store;
}

TEST(ImageHeader, RoundTrip_WrongMarkerRefused) {
    const ImageHeader h{0xB800, 0x1234, 16384};
    const auto bytes = encodeImageHeader(h);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 7>{0xFD, 0x00, 0xB8, 0x34, 0x12, 0x00, 0x40}));
    const auto back = decodeImageHeader(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->segment, 0xB800);
    EXPECT_EQ(back->offset, 0x1234);
    EXPECT_EQ(back->length, 16384);
    auto wrong = bytes;
    wrong[0] = 0xFE;
    EXPECT_FALSE(decodeImageHeader(wrong));
}

struct FitCase {
    const char* name;
    ScreenMode mode;
    int width, rows, x, y;
    bool fits;
    std::size_t missingBytes = 0;  // the store ends this many bytes before the picture's end
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

class PictureFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(PictureFit, EdgesDecideBeforeDrawing) {
    const FitCase& c = GetParam();
    auto store = picture(c.width, c.rows);
    store.resize(store.size() - c.missingBytes);
    const auto refused = pictureDrawable(store, c.mode, c.x, c.y);
    EXPECT_EQ(refused.has_value(), !c.fits);
    if (refused) {
        EXPECT_EQ(*refused, ErrorCode::IllegalFunctionCall);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureFit,
    ::testing::Values(
        FitCase{"W598_at20_RightEdge318", ScreenMode::Colour320, 598, 68, 20, 124, true},
        FitCase{"W598_at21_RightEdge319", ScreenMode::Colour320, 598, 68, 21, 124, true},
        FitCase{"W598_at22_RightEdge320", ScreenMode::Colour320, 598, 68, 22, 124, false},
        FitCase{"BottomEdge199", ScreenMode::Colour320, 8, 68, 0, 132, true},
        FitCase{"BottomEdge200", ScreenMode::Colour320, 8, 68, 0, 133, false},
        FitCase{"NegativeCornerInside", ScreenMode::Colour320, 8, 4, -3, -2, true},
        FitCase{"RightEdgeNegative", ScreenMode::Colour320, 8, 4, -4, 0, false},
        FitCase{"BottomEdgeNegative", ScreenMode::Colour320, 8, 4, 0, -4, false},
        FitCase{"Mono640FullWidth", ScreenMode::Mono640, 640, 1, 0, 0, true},
        FitCase{"Mono640OnePast", ScreenMode::Mono640, 640, 1, 1, 0, false},
        FitCase{"TextMode", ScreenMode::Text80, 8, 1, 0, 0, false},
        FitCase{"WidthZeroDrawsNothing", ScreenMode::Colour320, 0, 5, 0, 0, true},
        FitCase{"WidthNegativeDrawsNothing", ScreenMode::Colour320, -16, 5, 400, 0, true},
        FitCase{"RowsZeroDrawsNothing", ScreenMode::Colour320, 8, 0, 0, 0, true},
        FitCase{"RowsNegativeDrawsNothing", ScreenMode::Colour320, 8, -3, 0, 300, true},
        FitCase{"RowsPastTheStore", ScreenMode::Colour320, 16, 10, 0, 0, false, 1},
        FitCase{"RowsEndAtTheStoreEnd", ScreenMode::Colour320, 16, 10, 0, 0, true}),
    [](const auto& test) { return std::string(test.param.name); });

// The rule as written: every picture pixel exclusive-ored into the screen pixel at the corner
// moved to the screen, reading pixels bit by bit.
VideoMemoryBytes naiveDraw(VideoMemoryBytes memory, ScreenMode mode,
                           const std::vector<std::uint8_t>& store, int x, int y) {
    const int width = pictureWord(store, 0);
    const int bits = cga::bitsPerPixel(mode);
    const int pixels = width / bits;
    const int rowBytes = (width + 7) / 8;
    for (int row = 0; row < pictureWord(store, 2); ++row)
        for (int column = 0; column < pixels; ++column) {
            int colour = 0;
            for (int b = 0; b < bits; ++b) {
                const int bit = column * bits + b;
                const std::uint8_t byte =
                    store[kPictureHeaderBytes + static_cast<std::size_t>(row * rowBytes + bit / 8)];
                colour = colour << 1 | ((byte >> (7 - bit % 8)) & 1);
            }
            const int sx = std::max(x, 0) + column;
            const int sy = std::max(y, 0) + row;
            writePixel(memory, mode, sx, sy, readPixel(memory, mode, sx, sy) ^ colour);
        }
    return memory;
}

struct DrawCase {
    const char* name;
    ScreenMode mode;
    int width, rows, x, y;
    friend void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }
};

class PictureXor : public ::testing::TestWithParam<DrawCase> {};

TEST_P(PictureXor, MatchesTheRule_TwiceRestores) {
    const DrawCase& c = GetParam();
    VideoMemoryBytes before{};
    for (std::size_t i = 0; i < before.size(); ++i) before[i] = static_cast<std::uint8_t>(i * 7);
    const auto store = picture(c.width, c.rows);
    ASSERT_FALSE(pictureDrawable(store, c.mode, c.x, c.y));
    VideoMemoryBytes memory = before;
    const std::size_t drawn = xorPicture(memory, c.mode, store, c.x, c.y);
    EXPECT_EQ(drawn, pictureRowBytes(c.width) * static_cast<std::size_t>(c.rows));
    EXPECT_EQ(memory, naiveDraw(before, c.mode, store, c.x, c.y));
    EXPECT_NE(memory, before);
    xorPicture(memory, c.mode, store, c.x, c.y);
    EXPECT_EQ(memory, before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureXor,
    ::testing::Values(DrawCase{"Aligned", ScreenMode::Colour320, 32, 5, 8, 10},
                      DrawCase{"Unaligned", ScreenMode::Colour320, 26, 7, 5, 3},
                      DrawCase{"OddWidthLastBitNoPixel", ScreenMode::Colour320, 13, 4, 2, 1},
                      DrawCase{"NegativeCorner", ScreenMode::Colour320, 40, 6, -7, -3},
                      DrawCase{"W598_at21", ScreenMode::Colour320, 598, 68, 21, 124},
                      DrawCase{"Mono640", ScreenMode::Mono640, 21, 9, 619, 190}),
    [](const auto& test) { return std::string(test.param.name); });

// Every alignment of a row's bits in the screen's bytes, and every width of a few bytes, at the
// screen's edges and past them (a corner left of or above the screen counts as 0, so a wide
// picture reaches past the right edge and a tall one past the bottom), in both modes: drawn
// as the rule says, pixel by pixel.
TEST(PictureXor, EveryAlignmentAndWidth_AsThePixelRule) {
    for (const ScreenMode mode : {ScreenMode::Colour320, ScreenMode::Mono640}) {
        const int width = cga::pixelWidth(mode);
        std::vector<int> corners;
        for (int x = -9; x < 18; ++x) corners.push_back(x);
        for (int x = width - 18; x < width; ++x) corners.push_back(x);
        for (int bits = 1; bits <= 34; ++bits) {
            for (const int x : corners) {
                for (const int y : {-2, 196}) {
                    const auto store = picture(bits, 6);
                    if (pictureDrawable(store, mode, x, y)) continue;
                    VideoMemoryBytes memory{};
                    for (std::size_t i = 0; i < memory.size(); ++i)
                        memory[i] = static_cast<std::uint8_t>(i * 13 + 5);
                    const VideoMemoryBytes expected = naiveDraw(memory, mode, store, x, y);
                    xorPicture(memory, mode, store, x, y);
                    ASSERT_EQ(memory, expected) << bits << " bits at " << x << "," << y;
                }
            }
        }
    }
    // A picture wider than the screen whose corner lies left of it reaches past the right edge.
    const auto wide = picture(800, 2);
    ASSERT_FALSE(pictureDrawable(wide, ScreenMode::Colour320, -100, 0));
    VideoMemoryBytes memory{};
    const VideoMemoryBytes expected = naiveDraw(memory, ScreenMode::Colour320, wide, -100, 0);
    xorPicture(memory, ScreenMode::Colour320, wide, -100, 0);
    EXPECT_EQ(memory, expected);
}

TEST(PictureXor, RowsWordOne_DrawsTheTopRowOnly_OutsideBitsUntouched) {
    auto store = picture(24, 10);
    setPictureWord(store, 2, 1);
    VideoMemoryBytes memory{};
    memory.fill(0x55);
    xorPicture(memory, ScreenMode::Colour320, store, 1, 0);
    VideoMemoryBytes expected{};
    expected.fill(0x55);
    for (int column = 0; column < 12; ++column)
        xorPixel(expected, ScreenMode::Colour320, 1 + column, 0,
                 picturePixel(store, ScreenMode::Colour320, column, 0));
    EXPECT_EQ(memory, expected);
}

}  // namespace
}  // namespace quill
