// Number-to-text, numeric value and rounding, as tables of cases.
#include "console/text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace quill {
namespace {

struct TextCase {
    float value;
    std::string_view text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.text;
}

class NumberTextPlain : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberTextPlain, ShowsSignAndDigits) {
    EXPECT_EQ(numberText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Whole, NumberTextPlain,
                         ::testing::Values(TextCase{0.0f, " 0"}, TextCase{-0.0f, " 0"},
                                           TextCase{12.0f, " 12"}, TextCase{-3.0f, "-3"},
                                           TextCase{200.0f, " 200"}, TextCase{100.0f, " 100"},
                                           TextCase{1000000.0f, " 1000000"},
                                           TextCase{9999999.0f, " 9999999"},
                                           TextCase{-9999999.0f, "-9999999"}));

INSTANTIATE_TEST_SUITE_P(
    Fractions, NumberTextPlain,
    ::testing::Values(TextCase{0.1f, " .1"}, TextCase{2.0f - 0.05f, " 1.95"},
                      TextCase{2.05f, " 2.05"}, TextCase{3.5f, " 3.5"},
                      TextCase{1.0f / 3.0f, " .3333333"}, TextCase{2.0f / 3.0f, " .6666667"},
                      TextCase{0.5f, " .5"}, TextCase{-0.25f, "-.25"},
                      TextCase{123456.7f, " 123456.7"}, TextCase{0.0000001f, " .0000001"},
                      TextCase{0.001234f, " .001234"}, TextCase{0.00001f, " .00001"}));

// Rounding to 7 digits can carry into a new leading digit: 0.01f is 0.0099999998 exactly,
// and 1234567.5 is an exact tie.
INSTANTIATE_TEST_SUITE_P(Rounding, NumberTextPlain,
                         ::testing::Values(TextCase{0.01f, " .01"},
                                           TextCase{1234567.5f, " 1234568"},
                                           TextCase{1234566.5f, " 1234567"},
                                           TextCase{-1234566.5f, "-1234567"},
                                           TextCase{12345678.0f, " 1.234568E+07"}));

INSTANTIATE_TEST_SUITE_P(
    Exponent, NumberTextPlain,
    ::testing::Values(TextCase{10000000.0f, " 1E+07"}, TextCase{-10000000.0f, "-1E+07"},
                      TextCase{1e-8f, " 1E-08"}, TextCase{1.234567e-5f, " 1.234567E-05"},
                      TextCase{0.0001234567f, " 1.234567E-04"}, TextCase{1.5e-8f, " 1.5E-08"},
                      TextCase{std::numeric_limits<float>::max(), " 3.402823E+38"},
                      TextCase{std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
                      TextCase{-std::numeric_limits<float>::infinity(), "-3.402823E+38"}));

TEST(PrintedNumber, AddsOneBlankAfterTheNumber) {
    EXPECT_EQ(printedNumber(12.0f), " 12 ");
    EXPECT_EQ(printedNumber(-3.0f), "-3 ");
    EXPECT_EQ(printedNumber(0.5f), " .5 ");
}

struct ValueCase {
    std::string_view text;
    float value;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class NumericValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(NumericValue, ReadsTheNumberAtTheFront) {
    EXPECT_EQ(numericValue(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Numbers, NumericValue,
                         ::testing::Values(ValueCase{"12", 12.0f}, ValueCase{".5", 0.5f},
                                           ValueCase{"  -3", -3.0f}, ValueCase{"+7", 7.0f},
                                           ValueCase{"00012.500", 12.5f}, ValueCase{"-.5E1", -5.0f},
                                           ValueCase{"1e3", 1000.0f}, ValueCase{"2D-1", 0.2f},
                                           ValueCase{"1E+2", 100.0f}, ValueCase{"0.1", 0.1f},
                                           ValueCase{"3.4028235E38", 3.4028235e38f}));

INSTANTIATE_TEST_SUITE_P(StopsAtFirstForeignCharacter, NumericValue,
                         ::testing::Values(ValueCase{"12abc", 12.0f}, ValueCase{"1E", 1.0f},
                                           ValueCase{"1E+", 1.0f}, ValueCase{"1.2.3", 1.2f},
                                           ValueCase{"1 2", 1.0f}, ValueCase{"20\\M", 20.0f},
                                           ValueCase{"- 3", 0.0f}, ValueCase{"5-3", 5.0f}));

INSTANTIATE_TEST_SUITE_P(NoNumber, NumericValue,
                         ::testing::Values(ValueCase{"", 0.0f}, ValueCase{"+", 0.0f},
                                           ValueCase{"X", 0.0f}, ValueCase{".", 0.0f},
                                           ValueCase{"   ", 0.0f}, ValueCase{"\\F", 0.0f},
                                           ValueCase{"E5", 0.0f}));

INSTANTIATE_TEST_SUITE_P(
    OutOfRange, NumericValue,
    ::testing::Values(ValueCase{"1E39", std::numeric_limits<float>::max()},
                      ValueCase{"-5E99999999999", -std::numeric_limits<float>::max()},
                      ValueCase{"1E-50", 0.0f}, ValueCase{"-1E-99999999999", 0.0f}));

TEST(NumericValue, RoundTripsNumberText) {
    for (const float value : {0.1f, 1.95f, -0.25f, 123456.7f, 1.234567e-5f, 12345678.0f}) {
        const float back = numericValue(numberText(value));
        EXPECT_NEAR(back, value, std::abs(value) * 1e-6f) << numberText(value);
    }
}

// A value as a text reads it shows that text again and reads back as itself exactly, down to
// the smallest floats (strtof's underflow report is no reason for 0). A power of ten without a
// float of its own whose nearest float lies below it shows in the decade below (both found by
// fuzzing; the 7 digits are more than a small float holds).
TEST(NumericValue, ShownValueReadsBackAsItself) {
    for (const char* text :
         {" .1", "-1.95", " 123456.7", " 1.234567E-05", " 3.402823E+38", " 1.401298E-45"}) {
        const float shown = numericValue(text);
        EXPECT_EQ(numberText(shown), text);
        EXPECT_EQ(numericValue(numberText(shown)), shown) << text;
    }
    const float belowPower = numericValue("1E-38");
    EXPECT_EQ(numberText(belowPower), " 9.999999E-39");
    EXPECT_EQ(numericValue(numberText(belowPower)), belowPower);
}

struct ItemCase {
    std::string_view item;
    std::optional<float> value;
    bool overflow;
};

void PrintTo(const ItemCase& c, std::ostream* os) {
    *os << '"' << c.item << '"';
}

class ParseNumberItem : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ParseNumberItem, TakesTheWholeItemOrNothing) {
    bool overflow = !GetParam().overflow;
    EXPECT_EQ(parseNumberItem(GetParam().item, &overflow), GetParam().value);
    EXPECT_EQ(overflow, GetParam().overflow);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ParseNumberItem,
    ::testing::Values(ItemCase{"12", 12.0f, false}, ItemCase{"  -3  ", -3.0f, false},
                      ItemCase{"", 0.0f, false}, ItemCase{"   ", 0.0f, false},
                      ItemCase{".5", 0.5f, false}, ItemCase{"1E", 1.0f, false},
                      ItemCase{"1E39", std::numeric_limits<float>::max(), true},
                      ItemCase{"-1E39", -std::numeric_limits<float>::max(), true}));

INSTANTIATE_TEST_SUITE_P(
    NotNumbers, ParseNumberItem,
    ::testing::Values(ItemCase{"abc", std::nullopt, false}, ItemCase{"12abc", std::nullopt, false},
                      ItemCase{"1 2", std::nullopt, false}, ItemCase{"+", std::nullopt, false},
                      ItemCase{".", std::nullopt, false}, ItemCase{"1.2.3", std::nullopt, false},
                      ItemCase{"- 3", std::nullopt, false}));

TEST(ParseNumberItem, OverflowFlagIsOptional) {
    EXPECT_EQ(parseNumberItem(" 7 "), 7.0f);
}

struct RoundCase {
    double value;
    long whole;
};

void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << c.value;
}

class RoundHalfAway : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfAway, GoesToNearestWithHalvesAwayFromZero) {
    EXPECT_EQ(roundHalfAway(GetParam().value), GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundHalfAway,
                         ::testing::Values(RoundCase{2.5, 3}, RoundCase{-2.5, -3},
                                           RoundCase{0.5, 1}, RoundCase{-0.5, -1},
                                           RoundCase{0.49, 0}, RoundCase{-0.49, 0},
                                           RoundCase{1.5, 2}, RoundCase{0.49999997, 0},
                                           RoundCase{7.0, 7}, RoundCase{-7.6, -8},
                                           RoundCase{1e300, std::numeric_limits<long>::max()},
                                           RoundCase{-1e300, std::numeric_limits<long>::min()},
                                           RoundCase{std::numeric_limits<double>::quiet_NaN(), 0}));

}  // namespace
}  // namespace quill
