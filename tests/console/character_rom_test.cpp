#include "console/model/character_rom.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

struct GlyphCase {
    int code;
    Glyph rows;
    friend void PrintTo(const GlyphCase& c, std::ostream* os) { *os << "code " << c.code; }
};

class GlyphShapeTest : public testing::TestWithParam<GlyphCase> {};

// The box pieces join up with each other across cells: vertical strokes in columns 3-4 from
// the top to the bottom edge, horizontal strokes on line 4 from edge to edge.
TEST_P(GlyphShapeTest, RowsAsDrawn) {
    EXPECT_EQ(glyphAt(static_cast<std::uint8_t>(GetParam().code)), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    CharacterRom, GlyphShapeTest,
    testing::Values(GlyphCase{179, {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}},  // │
                    GlyphCase{191, {0x00, 0x00, 0x00, 0x00, 0xF8, 0x18, 0x18, 0x18}},  // ┐
                    GlyphCase{192, {0x18, 0x18, 0x18, 0x18, 0x1F, 0x00, 0x00, 0x00}},  // └
                    GlyphCase{196, {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}},  // ─
                    GlyphCase{217, {0x18, 0x18, 0x18, 0x18, 0xF8, 0x00, 0x00, 0x00}},  // ┘
                    GlyphCase{218, {0x00, 0x00, 0x00, 0x00, 0x1F, 0x18, 0x18, 0x18}},  // ┌
                    GlyphCase{24, {0x18, 0x3C, 0x7E, 0x18, 0x18, 0x18, 0x18, 0x00}},   // ↑
                    GlyphCase{25, {0x18, 0x18, 0x18, 0x18, 0x7E, 0x3C, 0x18, 0x00}},   // ↓
                    GlyphCase{219, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},  // █
                    GlyphCase{0, {}}, GlyphCase{32, {}}, GlyphCase{255, {}}),
    [](const auto& testCase) { return "Code" + std::to_string(testCase.param.code); });

// Text drawn on the graphics screens is read back by its glyph, so no two codes but the blank
// ones (0, 32, 255) may share a glyph.
TEST(CharacterRom, RecogniseGlyph_EveryCodeReadsBackAsItself) {
    for (int code = 0; code < 256; ++code) {
        const Glyph& glyph = glyphAt(static_cast<std::uint8_t>(code));
        const auto recognised = recogniseGlyph(glyph);
        ASSERT_TRUE(recognised.has_value()) << "code " << code;
        EXPECT_EQ(glyphAt(*recognised), glyph) << "code " << code;
        const bool blank = glyph == Glyph{};
        EXPECT_EQ(*recognised, blank ? ' ' : code) << "code " << code;
    }
}

TEST(CharacterRom, RecogniseGlyph_PatternThatIsNoGlyph) {
    EXPECT_EQ(recogniseGlyph({0x80, 0, 0, 0, 0, 0, 0, 0x01}), std::nullopt);
    Glyph almostA = glyphAt('A');
    almostA[7] ^= 0x01;
    EXPECT_EQ(recogniseGlyph(almostA), std::nullopt);
}

}  // namespace
}  // namespace quill
