// The platform's single-precision numbers: their bytes, their arithmetic and its range. The
// expected bytes and texts are the platform's own, as an independent interpreter of its BASIC
// (Debian's python3-pcbasic) printed them with MKS$ and PRINT.
#include "console/text/single.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "console/single_bytes.h"
#include "console/text/number_text.h"

namespace quill {
namespace {

using testing_support::mks;

std::uint32_t mksOf(Single s) {
    const auto b = s.bytes();
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
           b[3];
}

struct BytesCase {
    std::string_view name;
    Single value;
    std::uint32_t bytes;
    std::string_view text;
};

void PrintTo(const BytesCase& c, std::ostream* os) {
    *os << c.name;
}

class SingleBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(SingleBytes, HoldsThePlatformsBytesAndText) {
    EXPECT_EQ(mksOf(GetParam().value), GetParam().bytes);
    EXPECT_EQ(mks(GetParam().bytes), GetParam().value);
    EXPECT_EQ(numberText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SingleBytes,
    ::testing::Values(
        BytesCase{"zero", Single{}, 0x00000000, " 0"},
        BytesCase{"one", Single(1), 0x00000081, " 1"},
        BytesCase{"minus one", Single(-1), 0x00008081, "-1"},
        BytesCase{"half", Single(1) / Single(2), 0x00000080, " .5"},
        BytesCase{"ten", Single(10), 0x00002084, " 10"},
        BytesCase{"tenth", numericValue(".1"), 0xCDCC4C7D, " .1"},
        BytesCase{"a third", Single(1) / Single(3), 0xABAA2A7F, " .3333334"},
        BytesCase{"two thirds", Single(2) / Single(3), 0xABAA2A80, " .6666667"},
        BytesCase{"largest", Single::largest(), 0xFFFF7FFF, " 1.701412E+38"},
        BytesCase{"smallest", Single::smallest(), 0x00000001, " 2.938736E-39"},
        BytesCase{"half the largest", Single::largest() / Single(2), 0xFFFF7FFE, " 8.507059E+37"},
        BytesCase{"twice the smallest", Single::smallest() * Single(2), 0x00000002,
                  " 5.877472E-39"},
        BytesCase{"below the smallest", Single::smallest() / Single(2), 0x00000000, " 0"},
        BytesCase{"the largest whole", Single(16777216), 0x00000099, " 1.677722E+07"},
        BytesCase{"a tie of wholes", Single(16777217), 0x00000099, " 1.677722E+07"}));

// A result beyond the largest is the overflow; its bytes are the largest of its sign.
TEST(SingleRange, BeyondTheLargestOverflows) {
    const Single largest = Single::largest();
    EXPECT_TRUE((largest + largest).overflowed());
    EXPECT_TRUE((largest * Single(2)).overflowed());
    EXPECT_TRUE((-largest - largest).overflowed());
    EXPECT_TRUE((-largest - largest).isNegative());
    EXPECT_TRUE((Single(1) / Single{}).overflowed());
    EXPECT_TRUE(((largest + largest) - largest).overflowed());
    EXPECT_GT(largest + largest, largest);
    EXPECT_LT(-largest - largest, -largest);
    EXPECT_EQ(mksOf(-largest - largest), 0xFFFFFFFF);
    EXPECT_FALSE((largest + Single(1)).overflowed());
    EXPECT_EQ(largest + Single(1), largest);
}

TEST(SingleRange, BelowTheSmallestIsZero) {
    const Single smallest = Single::smallest();
    EXPECT_TRUE((smallest * numericValue(".5")).isZero());
    EXPECT_TRUE((smallest / Single(3)).isZero());
    EXPECT_EQ(smallest - smallest, Single{});
    EXPECT_EQ(mksOf(-smallest), 0x00008001);
    // An exponent byte of 0 is zero whatever the other bytes hold.
    EXPECT_TRUE(mks(0x01020300).isZero());
    EXPECT_EQ(mks(0xFFFFFF00), Single{});
}

struct ArithmeticCase {
    std::uint32_t a;
    char op;
    std::uint32_t b;
    std::uint32_t result;  // 0 with `overflow`: error 6
    bool overflow;
};

void PrintTo(const ArithmeticCase& c, std::ostream* os) {
    *os << std::hex << c.a << ' ' << c.op << ' ' << c.b;
}

Single apply(Single a, char op, Single b) {
    switch (op) {
        case '+':
            return a + b;
        case '-':
            return a - b;
        case '*':
            return a * b;
        default:
            return a / b;
    }
}

class SingleArithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(SingleArithmetic, RoundsAsThePlatform) {
    const ArithmeticCase& c = GetParam();
    const Single result = apply(mks(c.a), c.op, mks(c.b));
    EXPECT_EQ(result.overflowed(), c.overflow);
    if (!c.overflow) {
        EXPECT_EQ(mksOf(result), c.result);
    }
}

// Each rounding rule where a plain rounding to the nearest, halves up, gives another result.
INSTANTIATE_TEST_SUITE_P(Rounding, SingleArithmetic,
                         ::testing::Values(
                             // a sum exactly between two values goes to the even one
                             ArithmeticCase{0xFDF34326, '+', 0x58F40026, 0x2A742227, false},
                             ArithmeticCase{0x6E4628FD, '+', 0xFDB50BFF, 0x98C735FF, false},
                             // a difference rounds from two bits below its last one
                             ArithmeticCase{0x14FCB5BB, '-', 0x283A8BCF, 0x1C3A0BCF, false},
                             ArithmeticCase{0x49169696, '-', 0x0DF0CD81, 0x42169696, false},
                             // and is the larger one when the smaller lies 25 bits or more below it
                             ArithmeticCase{0x0BAEDF25, '-', 0xAAE3A50C, 0x0BAEDF25, false},
                             // a product from three
                             ArithmeticCase{0x58D7BBBF, '*', 0x56D142A2, 0xCAF28EE1, false},
                             ArithmeticCase{0x4C3E5160, '*', 0x443A1E79, 0x12540159, false},
                             // a quotient to the nearest
                             ArithmeticCase{0xAFC82F78, '/', 0xA8BB1181, 0xED641A78, false},
                             ArithmeticCase{0x00000081, '/', 0x00004082, 0xABAA2A7F, false}));

INSTANTIATE_TEST_SUITE_P(
    Range, SingleArithmetic,
    ::testing::Values(ArithmeticCase{0xDDD200DF, '*', 0x295B40EC, 0, true},
                      ArithmeticCase{0xFFFF7FFF, '+', 0xFFFF7FFF, 0, true},
                      ArithmeticCase{0xFFFF7FFF, '-', 0xFFFF7FFF, 0x00000000, false},
                      ArithmeticCase{0x00000001, '*', 0x00000080, 0x00000000, false},
                      ArithmeticCase{0x00000081, '/', 0x00000000, 0, true}));

// The roundness adjustment's steps of 0.05 from 2, down and up: the platform's bytes and texts
// after so many steps.
struct StepsCase {
    int steps;  // negative: down
    std::uint32_t bytes;
    std::string_view text;
};

void PrintTo(const StepsCase& c, std::ostream* os) {
    *os << c.steps << " steps";
}

class SingleSteps : public ::testing::TestWithParam<StepsCase> {};

TEST_P(SingleSteps, SumsOfAHundredthsFromTwo) {
    const Single step = numericValue(".05");
    Single factor(2);
    for (int k = 0; k < std::abs(GetParam().steps); ++k) {
        if (GetParam().steps < 0) {
            factor -= step;
        } else {
            factor += step;
        }
    }
    EXPECT_EQ(mksOf(factor), GetParam().bytes);
    EXPECT_EQ(numberText(factor), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    DownAndUp, SingleSteps,
    ::testing::Values(
        StepsCase{-1, 0x9A997981, " 1.95"}, StepsCase{-9, 0x6A664681, " 1.55"},
        StepsCase{-10, 0x04004081, " 1.500001"}, StepsCase{-11, 0x9E993981, " 1.450001"},
        StepsCase{-38, 0x36CD4C7D, " .1000008"}, StepsCase{-39, 0x9FCD4C7C, " 5.000079E-02"},
        StepsCase{-40, 0x0000526C, " 7.82311E-07"}, StepsCase{-41, 0xFBCBCC7C, "-4.999922E-02"},
        StepsCase{-42, 0x64CCCC7D, "-9.999922E-02"}, StepsCase{-100, 0xF6FFBF82, "-2.999998"},
        StepsCase{-400, 0x06009085, "-18.00001"}, StepsCase{1, 0x33330382, " 2.05"},
        StepsCase{11, 0x31332382, " 2.55"}, StepsCase{20, 0xFCFF3F82, " 2.999999"},
        StepsCase{100, 0x14006083, " 7.00001"}, StepsCase{400, 0xE7FF2F85, " 21.99995"}));

// Over random bit patterns: every value's text has at most 7 significant digits, lies within
// half a unit of its seventh digit of the value (and, since the platform rounds the value scaled
// to 7 digits to 24 bits first, within half that scaled value's last bit more, and the errors of
// its powers of ten of 32 bits), and reads back within one bit of the text's own value.
std::string significantDigits(std::string_view text) {
    std::string digits;
    for (const char c : text.substr(0, text.find('E')))
        if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits += c;
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

TEST(SingleProperty, TextsHoldSevenDigitsAndReadBack) {
    std::mt19937 random(20260103);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int n = 0; n < 20000; ++n) {
        const Single value = mks(bits(random));
        if (value.isZero()) continue;
        const std::string text = numberText(value);
        ASSERT_LE(significantDigits(text).size(), 7U) << text;
        const double exact = value.toDouble();
        const double written = std::stod(text);
        const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(exact))) - 6);
        const double scaled = std::fabs(exact) / unit;
        const double lastBit = std::exp2(std::floor(std::log2(scaled)) - 23);
        // and the scaling by powers of ten of 32 bits: at most a bit of 32 for each of them
        const double scaling = 40 * scaled * 0x1p-31;
        EXPECT_LE(std::fabs(written - exact), unit * (0.5 + lastBit / 2 + scaling)) << text;
        const double back = numericValue(text).toDouble();
        EXPECT_LE(std::fabs(back - written), std::fabs(written) * 0x1p-23) << text;
    }
}

// A text of 6 significant digits reads back to a value whose text rounds to it again (its
// seventh digit may show the platform's rounding: 7.69738E-2 shows as 7.697381E-02 there too,
// and that text need not read back as the same value).
TEST(SingleProperty, SixDigitTextsComeBackRoundedToSix) {
    std::mt19937 random(20260104);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-38, 37);
    char typedSix[32];
    char shownSix[32];
    for (int n = 0; n < 20000; ++n) {
        std::string digits(1, static_cast<char>('1' + digit(random) % 9));
        for (int k = 0; k < 5; ++k) digits += static_cast<char>('0' + digit(random));
        const std::string typed =
            digits.substr(0, 1) + "." + digits.substr(1) + "E" + std::to_string(exponent(random));
        const Single value = numericValue(typed);
        const std::string text = numberText(value);
        std::snprintf(typedSix, sizeof typedSix, "%.5e", std::stod(typed));
        std::snprintf(shownSix, sizeof shownSix, "%.5e", std::stod(text));
        EXPECT_STREQ(shownSix, typedSix) << typed << " shows as " << text;
    }
}

}  // namespace
}  // namespace quill
