// Number-to-text conversion, numeric value of a text, and rounding for single-precision numbers.
#include "console/text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace quill {

namespace {

constexpr int kSignificantDigits = 7;
constexpr float kLargest = std::numeric_limits<float>::max();

// A value rounded to at most 7 significant digits: value = 0.digits × 10^(pointPos), with
// no trailing zeros in `digits` (so " 1.5" is digits "15", pointPos 1).
struct RoundedDecimal {
    std::string digits;
    int pointPos = 0;
};

// Rounds the exact value of a nonzero finite |value| to 7 significant digits, halves away from
// zero. The exact decimal expansion of a float has fewer than 120 significant digits, so
// printing 120 of them and looking at the eighth digit rounds the exact value.
RoundedDecimal roundToSeven(float magnitude) {
    // printf's exact conversion rather than to_chars: not every standard library (the web
    // build's) has floating-point to_chars.
    char buffer[160];
    const int length =
        std::snprintf(buffer, sizeof buffer, "%.119e", static_cast<double>(magnitude));
    char* end = buffer + std::clamp(length, 0, static_cast<int>(sizeof buffer) - 1);
    // buffer: d.ddd...e±XX
    std::string digits(1, buffer[0]);
    digits.append(buffer + 2, kSignificantDigits);  // digits 2 to 8
    const char* exponentText = std::find(buffer, end, 'e') + 1;
    if (*exponentText == '+') ++exponentText;
    int exponent = 0;
    std::from_chars(exponentText, end, exponent);

    const bool roundUp = digits[kSignificantDigits] >= '5';
    digits.resize(kSignificantDigits);
    if (roundUp) {
        int i = kSignificantDigits - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return {digits, exponent + 1};
}

// Plain form when it shows the value with at most 7 digits: an integer part of at most 7
// digits, or at most 7 digits after the point, leading zeros included.
bool fitsPlain(const RoundedDecimal& d) {
    if (d.pointPos > 0) return d.pointPos <= kSignificantDigits;
    return -d.pointPos + static_cast<int>(d.digits.size()) <= kSignificantDigits;
}

std::string plainForm(const RoundedDecimal& d) {
    const int count = static_cast<int>(d.digits.size());
    if (d.pointPos <= 0) return "." + std::string(-d.pointPos, '0') + d.digits;
    if (count <= d.pointPos) return d.digits + std::string(d.pointPos - count, '0');
    return d.digits.substr(0, d.pointPos) + "." + d.digits.substr(d.pointPos);
}

std::string exponentForm(const RoundedDecimal& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    const int exponent = d.pointPos - 1;
    const std::string magnitude = std::to_string(std::abs(exponent));
    text += exponent < 0 ? "E-" : "E+";
    if (magnitude.size() < 2) text += '0';
    return text + magnitude;
}

// What reading a number from the front of a text found.
struct ScannedNumber {
    std::size_t length = 0;  // characters taken, sign and exponent included
    bool hasDigits = false;  // at least one digit before the exponent
    float value = 0.0f;
    bool overflow = false;  // beyond the single-precision range; value is then ±largest
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isExponentMark(char c) {
    return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

std::size_t takeDigits(std::string_view text, std::size_t pos, std::string* digits) {
    while (pos < text.size() && isDigit(text[pos])) digits->push_back(text[pos++]);
    return pos;
}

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

// The value 0.significant × 10^pointPos, rounded to the nearest float.
ScannedNumber decimalValue(const std::string& significant, int pointPos) {
    ScannedNumber result;
    if (significant.empty() || pointPos < -45) return result;
    if (pointPos > 39) {
        result.overflow = true;
        result.value = kLargest;
        return result;
    }
    const std::string text = "0." + significant + "e" + std::to_string(pointPos);
    // strtof (correctly rounded, and the text is plain "0.ddde±x"): not every standard
    // library has floating-point from_chars.
    // Only an infinity is out of range: strtof also reports ERANGE for a number below the
    // normal range, which it still rounds correctly (to a subnormal float, or to 0), so the
    // text of the smallest floats reads back as the float it shows.
    const float value = std::strtof(text.c_str(), nullptr);
    if (std::isinf(value)) {
        result.overflow = true;
        result.value = kLargest;
    } else {
        result.value = value == 0 ? 0.0f : value;
    }
    return result;
}

// Reads a number starting at text[0]: optional sign, digits, optional point and digits, and,
// after at least one digit, an optional exponent mark with optional sign and digits.
ScannedNumber scanNumber(std::string_view text) {
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    std::string digits;
    pos = takeDigits(text, pos, &digits);
    const int integerDigits = static_cast<int>(digits.size());
    if (pos < text.size() && text[pos] == '.') pos = takeDigits(text, pos + 1, &digits);
    if (digits.empty()) return {};

    int exponent = 0;
    if (pos < text.size() && isExponentMark(text[pos]))
        pos = takeExponent(text, pos + 1, &exponent);

    const std::size_t leadingZeros = std::min(digits.find_first_not_of('0'), digits.size());
    std::string significant = digits.substr(leadingZeros);
    significant.erase(significant.find_last_not_of('0') + 1);
    ScannedNumber result =
        decimalValue(significant, integerDigits - static_cast<int>(leadingZeros) + exponent);
    if (negative && result.value != 0.0f) result.value = -result.value;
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

std::string numberText(float value) {
    if (std::isnan(value) || value == 0.0f) return " 0";
    if (std::isinf(value)) value = std::copysign(kLargest, value);
    const std::string sign = value < 0.0f ? "-" : " ";
    const RoundedDecimal d = roundToSeven(std::fabs(value));
    return sign + (fitsPlain(d) ? plainForm(d) : exponentForm(d));
}

std::string printedNumber(float value) {
    return numberText(value) + " ";
}

float numericValue(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return 0.0f;
    return scanNumber(text.substr(first)).value;
}

std::optional<float> parseNumberItem(std::string_view item, bool* overflow) {
    if (overflow != nullptr) *overflow = false;
    const std::string_view number = trimBlanks(item);
    if (number.empty()) return 0.0f;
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
