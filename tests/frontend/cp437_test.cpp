#include "frontend/render/cp437.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/render_printers.h"

namespace quill::render {
namespace {

TEST(Cp437, Utf8RoundTrip_EveryCodeComesBack) {
    for (int code = 1; code < 256; ++code) {
        const std::string byte(1, static_cast<char>(code));
        EXPECT_EQ(utf8ToCp437(cp437ToUtf8(byte)), byte) << "code " << code;
    }
    EXPECT_EQ(utf8ToCp437(cp437ToUtf8(std::string(1, '\0'))), " ");  // a blank cell reads as space
}

struct ConversionCase {
    std::string name;
    std::string cp437;
    std::string utf8;
};

class Cp437ToUtf8Test : public testing::TestWithParam<ConversionCase> {};

TEST_P(Cp437ToUtf8Test, ShowsTheAdaptersCharacters) {
    EXPECT_EQ(cp437ToUtf8(GetParam().cp437), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cp437, Cp437ToUtf8Test,
    testing::Values(ConversionCase{"Ascii", "MENU 1", "MENU 1"},
                    ConversionCase{"ZeroIsSpace", std::string("A\0B", 3), "A B"},
                    ConversionCase{"GraphicLowCodes", "\x01\x03\x0D\x18\x19\x1A\x1B\x7F",
                                   "☺♥♪↑↓→←⌂"},
                    ConversionCase{"BoxPieces", "\xDA\xC4\xBF\xB3\xC0\xD9", "┌─┐│└┘"},
                    ConversionCase{"Accents", "\x82\x84\x9A\xE1", "éäÜß"},
                    ConversionCase{"GreekAndMaths", "\xE3\xEA\xF1\xFB", "πΩ±√"},
                    ConversionCase{"NoBreakSpace", "\xFF", "\u00A0"}),
    [](const auto& testCase) { return testCase.param.name; });

class Utf8ToCp437Test : public testing::TestWithParam<ConversionCase> {};

TEST_P(Utf8ToCp437Test, TypedTextBecomesCodes) {
    EXPECT_EQ(utf8ToCp437(GetParam().utf8), GetParam().cp437);
}

INSTANTIATE_TEST_SUITE_P(Cp437, Utf8ToCp437Test,
                         testing::Values(ConversionCase{"Ascii", "abc, 12", "abc, 12"},
                                         ConversionCase{"Accents", "\x82\x84\xA4", "éäñ"},
                                         ConversionCase{"ControlsStayBytes", "\r\x1B\x08\t",
                                                        "\r\x1B\x08\t"},
                                         ConversionCase{"UnmappableCharacter", "a?b", "a€b"},
                                         ConversionCase{"CharacterBeyondBmp", "?", "😀"},
                                         ConversionCase{"StrayContinuationByte", "?A",
                                                        "\x80"
                                                        "A"},
                                         ConversionCase{"TruncatedSequence", "??A",
                                                        "\xE2\x94"
                                                        "A"},
                                         ConversionCase{"OverlongSpace", "??", "\xC0\xA0"},
                                         ConversionCase{"Surrogate", "???", "\xED\xA0\x80"}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST(Cp437, UnicodeToCp437_SpaceIsCode32) {
    EXPECT_EQ(unicodeToCp437(U' '), 32);
    EXPECT_EQ(unicodeToCp437(U'\u00A0'), 255);
    EXPECT_EQ(unicodeToCp437(U'€'), std::nullopt);
}

}  // namespace
}  // namespace quill::render
