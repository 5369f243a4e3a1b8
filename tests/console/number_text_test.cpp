// Number-to-text, numeric value and rounding, as tables of cases.
#include "console/text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "console/single_bytes.h"

namespace quill {
namespace {

using testing_support::mks;

// The texts are the platform's own, as an independent interpreter of its BASIC printed them.
struct TextCase {
    Single value;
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
                         ::testing::Values(TextCase{Single{}, " 0"}, TextCase{-Single{}, " 0"},
                                           TextCase{Single(12), " 12"}, TextCase{Single(-3), "-3"},
                                           TextCase{Single(200), " 200"},
                                           TextCase{Single(100), " 100"},
                                           TextCase{Single(1000000), " 1000000"},
                                           TextCase{Single(9999999), " 9999999"},
                                           TextCase{Single(-9999999), "-9999999"}));

INSTANTIATE_TEST_SUITE_P(
    Fractions, NumberTextPlain,
    ::testing::Values(TextCase{mks(0xCDCC4C7D), " .1"}, TextCase{mks(0x9A997981), " 1.95"},
                      TextCase{mks(0x33330382), " 2.05"}, TextCase{mks(0x00006082), " 3.5"},
                      TextCase{mks(0x00000080), " .5"}, TextCase{mks(0x0000807F), "-.25"},
                      TextCase{mks(0x5A207191), " 123456.7"},
                      TextCase{mks(0x95BF5669), " .0000001"}, TextCase{mks(0x2BBE2177), " .001234"},
                      TextCase{mks(0xACC52770), " .00001"}));

// The platform scales a value to 7 digits and rounds the product to 24 bits before it rounds to
// a whole number, so a last digit can come out above the exact value's: 1/3 is .3333333433
// exactly, 100000.046875 is exact too.
INSTANTIATE_TEST_SUITE_P(
    Rounding, NumberTextPlain,
    ::testing::Values(TextCase{mks(0xABAA2A7F), " .3333334"},
                      TextCase{mks(0xABAA2A80), " .6666667"},
                      TextCase{mks(0x06504391), " 100000.1"}, TextCase{mks(0x0AD7237A), " .01"},
                      TextCase{mks(0x3CB41695), " 1234568"}, TextCase{mks(0x34B41695), " 1234567"},
                      TextCase{mks(0x34B49695), "-1234567"}, TextCase{mks(0xFF4F4391), " 99999.99"},
                      TextCase{mks(0x4E613C98), " 1.234568E+07"}));

INSTANTIATE_TEST_SUITE_P(Exponent, NumberTextPlain,
                         ::testing::Values(TextCase{mks(0x80961898), " 1E+07"},
                                           TextCase{-mks(0x80961898), "-1E+07"},
                                           TextCase{mks(0x77CC2B66), " 1E-08"},
                                           TextCase{mks(0x40204F70), " 1.234567E-05"},
                                           TextCase{mks(0x28740174), " 1.234567E-04"},
                                           TextCase{mks(0x59D90067), " 1.5E-08"},
                                           TextCase{mks(0xCBCC4C7D), " 9.999999E-02"},
                                           TextCase{mks(0xDDC75902), " 1E-38"},
                                           TextCase{Single::largest(), " 1.701412E+38"},
                                           TextCase{Single::smallest(), " 2.938736E-39"},
                                           TextCase{Single::overflow(true), "-1.701412E+38"}));

TEST(PrintedNumber, AddsOneBlankAfterTheNumber) {
    EXPECT_EQ(printedNumber(Single(12)), " 12 ");
    EXPECT_EQ(printedNumber(Single(-3)), "-3 ");
    EXPECT_EQ(printedNumber(mks(0x00000080)), " .5 ");
}

struct ValueCase {
    std::string_view text;
    Single value;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class NumericValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(NumericValue, ReadsTheNumberAtTheFront) {
    EXPECT_EQ(numericValue(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, NumericValue,
    ::testing::Values(ValueCase{"12", Single(12)}, ValueCase{".5", mks(0x00000080)},
                      ValueCase{"  -3", Single(-3)}, ValueCase{"+7", Single(7)},
                      ValueCase{"00012.500", mks(0x00004884)}, ValueCase{"-.5E1", Single(-5)},
                      ValueCase{"1e3", Single(1000)}, ValueCase{"2D-1", mks(0xCDCC4C7E)},
                      ValueCase{"1E+2", Single(100)}, ValueCase{"0.1", mks(0xCDCC4C7D)},
                      ValueCase{".05", mks(0xCDCC4C7C)}, ValueCase{"100000.05", mks(0x06504391)},
                      ValueCase{"1.0000001", mks(0x01000081)},
                      ValueCase{".09999999", mks(0xCBCC4C7D)},
                      ValueCase{"1.701411E+38", mks(0xF8FF7FFF)},
                      ValueCase{"2.938736E-39", Single::smallest()}));

INSTANTIATE_TEST_SUITE_P(
    StopsAtFirstForeignCharacter, NumericValue,
    ::testing::Values(ValueCase{"12abc", Single(12)}, ValueCase{"1E", Single(1)},
                      ValueCase{"1E+", Single(1)}, ValueCase{"1.2.3", numericValue("1.2")},
                      ValueCase{"1 2", Single(1)}, ValueCase{"20\\M", Single(20)},
                      ValueCase{"- 3", Single{}}, ValueCase{"5-3", Single(5)}));

INSTANTIATE_TEST_SUITE_P(NoNumber, NumericValue,
                         ::testing::Values(ValueCase{"", Single{}}, ValueCase{"+", Single{}},
                                           ValueCase{"X", Single{}}, ValueCase{".", Single{}},
                                           ValueCase{"   ", Single{}}, ValueCase{"\\F", Single{}},
                                           ValueCase{"E5", Single{}}, ValueCase{"0E29", Single{}}));

// The largest value's own text lies beyond it by more than half its last bit, as on the
// platform, where reading it back is an overflow.
INSTANTIATE_TEST_SUITE_P(OutOfRange, NumericValue,
                         ::testing::Values(ValueCase{"1E39", Single::largest()},
                                           ValueCase{"1.701412E+38", Single::largest()},
                                           ValueCase{"-5E99999999999", -Single::largest()},
                                           ValueCase{"1E-39", Single{}},
                                           ValueCase{"2.9E-39", Single{}},
                                           ValueCase{"1E-50", Single{}},
                                           ValueCase{"-1E-99999999999", Single{}}));

// A value's text reads back as that value (the largest's aside, above).
TEST(NumericValue, ShownValueReadsBackAsItself) {
    for (const char* text : {" .1", "-1.95", " 123456.7", " 1.234567E-05", " 2.938736E-39",
                             " 1E-38", " 1.701411E+38"}) {
        const Single shown = numericValue(text);
        EXPECT_EQ(numberText(shown), text);
        EXPECT_EQ(numericValue(numberText(shown)), shown) << text;
    }
}

struct ItemCase {
    std::string_view item;
    std::optional<Single> value;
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
    ::testing::Values(ItemCase{"12", Single(12), false}, ItemCase{"  -3  ", Single(-3), false},
                      ItemCase{"", Single{}, false}, ItemCase{"   ", Single{}, false},
                      ItemCase{".5", mks(0x00000080), false}, ItemCase{"1E", Single(1), false},
                      ItemCase{"1E39", Single::largest(), true},
                      ItemCase{"1.701412E+38", Single::largest(), true},
                      ItemCase{"-1E39", -Single::largest(), true}));

INSTANTIATE_TEST_SUITE_P(
    NotNumbers, ParseNumberItem,
    ::testing::Values(ItemCase{"abc", std::nullopt, false}, ItemCase{"12abc", std::nullopt, false},
                      ItemCase{"1 2", std::nullopt, false}, ItemCase{"+", std::nullopt, false},
                      ItemCase{".", std::nullopt, false}, ItemCase{"1.2.3", std::nullopt, false},
                      ItemCase{"- 3", std::nullopt, false}));

TEST(ParseNumberItem, OverflowFlagIsOptional) {
    EXPECT_EQ(parseNumberItem(" 7 "), Single(7));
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

TEST(RoundHalfAway, TakesSingles) {
    EXPECT_EQ(roundHalfAway(numericValue("2.5")), 3);
    EXPECT_EQ(roundHalfAway(numericValue("-199.5")), -200);
    EXPECT_EQ(roundHalfAway(Single::largest()), std::numeric_limits<long>::max());
}

}  // namespace
}  // namespace quill
