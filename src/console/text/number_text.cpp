// Number-to-text conversion, numeric value of a text, and rounding for single-precision numbers,
// on integers only.
#include "console/text/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace quill {

namespace {

__extension__ typedef unsigned __int128 Wide;  // (a compiler extension: -Wpedantic)

constexpr int kSignificantDigits = 7;
constexpr long kSevenDigits = 10'000'000;

// 5^0 .. 5^45: 10^k is 5^k * 2^k, and 5^45 still fits 128 bits.
constexpr int kLargestFivePower = 45;
constexpr std::array<Wide, kLargestFivePower + 1> kFivePowers = [] {
    std::array<Wide, kLargestFivePower + 1> powers{};
    Wide p = 1;
    for (Wide& power : powers) {
        power = p;
        p *= 5;
    }
    return powers;
}();

int bitLength(Wide x) {
    int length = 0;
    while (x != 0) {
        x >>= 1;
        ++length;
    }
    return length;
}

// Whether m * 2^t lies below 10^k, exactly (m below 2^24).
bool belowPowerOfTen(std::uint32_t m, int t, int k) {
    const int j = std::abs(k);
    if (k >= 0) {  // m * 2^(t - k) < 5^k
        const int s = t - k;
        const Wide five = kFivePowers[static_cast<std::size_t>(j)];
        if (s >= 0) return s < 100 && (Wide{m} << s) < five;
        return -s + bitLength(five) >= 127 || Wide{m} < (five << -s);
    }
    // m * 5^j < 2^(-j - t)
    const int s = -j - t;
    if (s < 0) return false;
    return s >= 127 || Wide{m} * kFivePowers[static_cast<std::size_t>(j)] < (Wide{1} << s);
}

// The number of digits before the point: the smallest k with |value| < 10^k.
int digitsBeforePoint(std::uint32_t m, int t) {
    int k = static_cast<int>(std::floor((t + 24) * 0.30103));
    while (!belowPowerOfTen(m, t, k)) ++k;
    while (belowPowerOfTen(m, t, k - 1)) --k;
    return k;
}

// A value as the conversion to text scales it: mantissa * 2^exponent, with 32 bits.
struct Scaled {
    std::uint64_t mantissa;  // top bit at 31
    int exponent;
};

// 10^p with its top 32 bits, the rest cut off.
Scaled tenPower(int p) {
    const Wide five = kFivePowers[static_cast<std::size_t>(p)];
    const int length = bitLength(five);
    if (length >= 32) return {static_cast<std::uint64_t>(five >> (length - 32)), length - 32 + p};
    return {static_cast<std::uint64_t>(five << (32 - length)), p - (32 - length)};
}

// 0.1 with its top 32 bits, the rest cut off.
constexpr Scaled kTenth{0xCCCCCCCC, -35};

// The product rounded to 32 bits, halves up.
Scaled times(Scaled a, Scaled b) {
    std::uint64_t product = a.mantissa * b.mantissa;
    int exponent = a.exponent + b.exponent;
    const int drop = product >= (std::uint64_t{1} << 63) ? 32 : 31;
    std::uint64_t mantissa = (product >> drop) + ((product >> (drop - 1)) & 1);
    exponent += drop;
    if (mantissa == (std::uint64_t{1} << 32)) {
        mantissa >>= 1;
        ++exponent;
    }
    return {mantissa, exponent};
}

// The 7 digits of a nonzero magnitude m * 2^t with k digits before the point: a whole number
// from 10^6 to 10^7, scaled and rounded the platform's way.
long sevenDigits(std::uint32_t m, int t, int k) {
    const int p = kSignificantDigits - k;
    Scaled x{std::uint64_t{m} << 8, t - 8};
    if (p >= 0) {
        x = times(x, tenPower(p));
    } else {
        for (int i = 0; i < -p; ++i) x = times(x, kTenth);
    }
    // To 24 bits, halves up, then to a whole number, halves up.
    std::uint64_t q = (x.mantissa >> 8) + ((x.mantissa >> 7) & 1);
    int exponent = x.exponent + 8;
    if (q == (std::uint64_t{1} << 24)) {
        q >>= 1;
        ++exponent;
    }
    if (exponent >= 0) return static_cast<long>(q << exponent);
    return static_cast<long>((q + (std::uint64_t{1} << (-exponent - 1))) >> -exponent);
}

// A value rounded to at most 7 significant digits: value = 0.digits x 10^pointPos, with no
// trailing zeros in `digits` (so " 1.5" is digits "15", pointPos 1).
struct RoundedDecimal {
    std::string digits;
    int pointPos = 0;
};

RoundedDecimal roundToSeven(Single magnitude) {
    const std::uint32_t m = magnitude.mantissa();
    const int t = magnitude.exponentByte() - 152;
    int k = digitsBeforePoint(m, t);
    long n = sevenDigits(m, t, k);
    if (n >= kSevenDigits) {
        n /= 10;
        ++k;
    }
    std::string digits = std::to_string(n);
    const int pointPos = k - (kSignificantDigits - static_cast<int>(digits.size()));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return {digits, pointPos};
}

// Plain form when it shows the value with at most 7 digits: an integer part of at most 7
// digits, or at most 7 digits after the point, leading zeros included.
bool fitsPlain(const RoundedDecimal& d) {
    if (d.pointPos > 0) return d.pointPos <= kSignificantDigits;
    return -d.pointPos + static_cast<int>(d.digits.size()) <= kSignificantDigits;
}

// Both forms are appended piece by piece to the sign position (GCC 12 sees a false overlap in
// "." + std::string).
void appendPlainForm(std::string& text, const RoundedDecimal& d) {
    const int count = static_cast<int>(d.digits.size());
    if (d.pointPos <= 0) {
        text += '.';
        text.append(static_cast<std::size_t>(-d.pointPos), '0');
        text += d.digits;
    } else if (count <= d.pointPos) {
        text += d.digits;
        text.append(static_cast<std::size_t>(d.pointPos - count), '0');
    } else {
        text.append(d.digits, 0, static_cast<std::size_t>(d.pointPos));
        text += '.';
        text.append(d.digits, static_cast<std::size_t>(d.pointPos));
    }
}

void appendExponentForm(std::string& text, const RoundedDecimal& d) {
    text += d.digits[0];
    if (d.digits.size() > 1) {
        text += '.';
        text.append(d.digits, 1);
    }
    const int exponent = d.pointPos - 1;
    const std::string magnitude = std::to_string(std::abs(exponent));
    text += exponent < 0 ? "E-" : "E+";
    if (magnitude.size() < 2) text += '0';
    text += magnitude;
}

// What reading a number from the front of a text found.
struct ScannedNumber {
    std::size_t length = 0;  // characters taken, sign and exponent included
    bool hasDigits = false;  // at least one digit before the exponent
    Single value;
    bool overflow = false;  // beyond the single-precision range; value is then +-largest
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isExponentMark(char c) {
    return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// The significant digits of a number: the first 19 as a whole number, how many there are in
// all, and whether any after the 19th is not 0.
struct Digits {
    static constexpr int kKept = 19;
    std::uint64_t kept = 0;
    int count = 0;
    bool sticky = false;

    void take(char c) {
        if (count == 0 && c == '0') return;
        if (count < kKept) {
            kept = kept * 10 + static_cast<std::uint64_t>(c - '0');
        } else if (c != '0') {
            sticky = true;
        }
        ++count;
    }
};

// Reads "[sign]digits" after an exponent mark; large exponents saturate, which is enough to
// decide overflow or underflow.
std::size_t takeExponent(std::string_view text, std::size_t pos, int* exponent) {
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    int magnitude = 0;
    for (; pos < text.size() && isDigit(text[pos]); ++pos) {
        magnitude = std::min(magnitude * 10 + (text[pos] - '0'), 100000);
    }
    *exponent = negative ? -magnitude : magnitude;
    return pos;
}

// A 64-bit mantissa (top bit at 63) times 2^exponent, and whether bits below it were lost.
struct Binary {
    std::uint64_t mantissa;
    int exponent;
    bool sticky;
};

// Brings a 128-bit number to 64 bits with its top bit at 63.
Binary normalised(Wide x, int exponent, bool sticky) {
    const int shift = bitLength(x) - 64;
    if (shift > 0) {
        sticky = sticky || (x & ((Wide{1} << shift) - 1)) != 0;
        x >>= shift;
    } else {
        x <<= -shift;
    }
    return {static_cast<std::uint64_t>(x), exponent + shift, sticky};
}

constexpr int kFivesPerStep = 27;  // 5^27 fits 63 bits

// A result as a Single, and whether it lies beyond the range (the value is then the largest).
ScannedNumber inRange(Single value) {
    ScannedNumber result;
    result.value = value;
    if (value.overflowed()) {
        result.overflow = true;
        result.value = Single::largest();
    }
    return result;
}

// Up to 7 digits the platform scales the whole number they make as its conversion to text does
// (by a power of ten of 32 bits, or by 0.1 of 32 bits once a digit, each product rounded to 32
// bits) and rounds the result to 24 bits, ties to even; a result past the largest value before
// that rounding is already beyond the range.
Single scaledDigits(std::uint32_t digits, int q) {
    const int length = bitLength(digits);
    Scaled x{std::uint64_t{digits} << (32 - length), length - 32};
    if (q >= 0) {
        x = times(x, tenPower(q));
    } else {
        for (int i = 0; i < -q; ++i) x = times(x, kTenth);
    }
    const std::uint64_t rest = x.mantissa & 0xFF;
    std::uint64_t mantissa = x.mantissa >> 8;
    int exponent = x.exponent + 8 + 152;
    // Past the largest value before the rounding is past the range.
    if (exponent > 255 || (exponent == 255 && x.mantissa > 0xFFFFFF00))
        return Single::overflow(false);
    if (rest > 0x80 || (rest == 0x80 && (mantissa & 1) != 0)) ++mantissa;
    if (mantissa == (std::uint64_t{1} << 24)) {
        mantissa >>= 1;
        ++exponent;
    }
    return Single::fromParts(false, exponent, static_cast<std::uint32_t>(mantissa));
}

// The value 0.digits x 10^pointPos (some digit not 0) as a Single, and whether it lies beyond
// the range. Up to 7 digits as the platform scales them; more, as it reads them in double
// precision, to the nearest.
ScannedNumber decimalValue(const Digits& d, int pointPos) {
    ScannedNumber result;
    // 10^(pointPos - 1) <= value < 10^pointPos, and the range is 2.9E-39 to 1.7E+38.
    if (pointPos < -38) return result;
    if (pointPos > 39) {
        result.overflow = true;
        result.value = Single::largest();
        return result;
    }
    const int q = pointPos - std::min(d.count, Digits::kKept);  // value = kept x 10^q
    if (d.count <= kSignificantDigits)
        return inRange(scaledDigits(static_cast<std::uint32_t>(d.kept), q));
    Binary b = normalised(d.kept, 0, d.sticky);
    for (int left = q; left > 0; left -= kFivesPerStep) {
        const int step = std::min(left, kFivesPerStep);
        b = normalised(Wide{b.mantissa} * kFivePowers[static_cast<std::size_t>(step)],
                       b.exponent + step, b.sticky);
    }
    for (int left = -q; left > 0; left -= kFivesPerStep) {
        const int step = std::min(left, kFivesPerStep);
        const Wide five = kFivePowers[static_cast<std::size_t>(step)];
        const Wide numerator = Wide{b.mantissa} << 63;
        b = normalised(numerator / five, b.exponent - 63 - step, b.sticky || numerator % five != 0);
    }
    // To 24 bits, ties to even.
    constexpr int kBelow = 40;
    const std::uint64_t rest = b.mantissa & ((std::uint64_t{1} << kBelow) - 1);
    const std::uint64_t half = std::uint64_t{1} << (kBelow - 1);
    std::uint64_t mantissa = b.mantissa >> kBelow;
    int exponent = b.exponent + kBelow + 152;
    if (rest > half || (rest == half && (b.sticky || (mantissa & 1) != 0))) ++mantissa;
    if (mantissa == (std::uint64_t{1} << 24)) {
        mantissa >>= 1;
        ++exponent;
    }
    return inRange(Single::fromParts(false, exponent, static_cast<std::uint32_t>(mantissa)));
}

// Reads a number starting at text[0]: optional sign, digits, optional point and digits, and,
// after at least one digit, an optional exponent mark with optional sign and digits.
ScannedNumber scanNumber(std::string_view text) {
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    Digits digits;
    bool anyDigit = false;
    for (; pos < text.size() && isDigit(text[pos]); ++pos, anyDigit = true) digits.take(text[pos]);
    const int integerDigits = digits.count;
    int zerosAfterPoint = 0;  // before the first significant digit
    if (pos < text.size() && text[pos] == '.') {
        for (++pos; pos < text.size() && isDigit(text[pos]); ++pos, anyDigit = true) {
            if (digits.count == 0 && text[pos] == '0') ++zerosAfterPoint;
            digits.take(text[pos]);
        }
    }
    if (!anyDigit) return {};

    int exponent = 0;
    if (pos < text.size() && isExponentMark(text[pos]))
        pos = takeExponent(text, pos + 1, &exponent);

    ScannedNumber result;
    if (digits.count > 0)
        result =
            decimalValue(digits, (integerDigits > 0 ? integerDigits : -zerosAfterPoint) + exponent);
    if (negative) result.value = -result.value;
    result.length = pos;
    result.hasDigits = true;
    return result;
}

std::string_view trimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string numberText(Single value) {
    if (value.isZero()) return " 0";
    std::string text(1, value.isNegative() ? '-' : ' ');
    const Single magnitude = value.overflowed()   ? Single::largest()
                             : value.isNegative() ? -value
                                                  : value;
    const RoundedDecimal d = roundToSeven(magnitude);
    if (fitsPlain(d)) {
        appendPlainForm(text, d);
    } else {
        appendExponentForm(text, d);
    }
    return text;
}

std::string printedNumber(Single value) {
    return numberText(value) + " ";
}

Single numericValue(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return Single{};
    return scanNumber(text.substr(first)).value;
}

std::optional<Single> parseNumberItem(std::string_view item, bool* overflow) {
    if (overflow != nullptr) *overflow = false;
    const std::string_view number = trimBlanks(item);
    if (number.empty()) return Single{};
    const ScannedNumber scanned = scanNumber(number);
    if (!scanned.hasDigits || scanned.length != number.size()) return std::nullopt;
    if (overflow != nullptr) *overflow = scanned.overflow;
    return scanned.value;
}

long roundHalfAway(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::round(value);
    constexpr auto kMax = std::numeric_limits<long>::max();
    constexpr auto kMin = std::numeric_limits<long>::min();
    if (rounded >= static_cast<double>(kMax)) return kMax;
    if (rounded <= static_cast<double>(kMin)) return kMin;
    return static_cast<long>(rounded);
}

}  // namespace quill
