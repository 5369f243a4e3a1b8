// Number-to-text, the numeric value of a text and the arithmetic of single-precision numbers.
// Any four bytes: the text has at most 7 significant digits and stands for the value within
// half a unit of its seventh digit (and the platform's rounding of the value scaled to 7
// digits), and reads back within a bit of its own value. Any text: its value is a number whose
// text behaves the same way. Any two numbers: sums, differences, products and quotients lie
// within a bit of the exact result, or are the overflow or 0 where the exact one leaves the
// range.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "console/text/number_text.h"
#include "fuzz_check.h"

using namespace quill;

namespace {

constexpr double kLargest = 1.7014117331926443e38;
constexpr double kSmallest = 2.938735877055719e-39;

int significantDigits(const std::string& text) {
    int count = 0;
    bool started = false;
    int zeros = 0;
    for (const char c : text) {
        if (c == 'E') break;
        if (c < '0' || c > '9') continue;
        if (c != '0') {
            started = true;
            count += zeros + 1;
            zeros = 0;
        } else if (started) {
            ++zeros;
        }
    }
    return count;
}

void checkValue(Single value) {
    FUZZ_CHECK(!value.overflowed());
    const std::string text = numberText(value);
    FUZZ_CHECK(!text.empty() && (text[0] == ' ' || text[0] == '-'));
    FUZZ_CHECK(printedNumber(value) == text + " ");
    FUZZ_CHECK(significantDigits(text) <= 7);
    bool overflow = false;
    const auto item = parseNumberItem(text, &overflow);
    FUZZ_CHECK(item && *item == numericValue(text));
    if (value.isZero()) {
        FUZZ_CHECK(text == " 0");
        return;
    }
    const double exact = value.toDouble();
    const double written = std::strtod(text.c_str(), nullptr);
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(exact))) - 6);
    const double scaled = std::fabs(exact) / unit;
    const double lastBit = std::exp2(std::floor(std::log2(scaled)) - 23);
    FUZZ_CHECK(std::fabs(written - exact) <= unit * (0.5 + lastBit / 2 + 40 * scaled * 0x1p-31));
    // The largest value's text lies beyond it: reading it back is the overflow.
    FUZZ_CHECK(overflow == (std::fabs(written) > kLargest));
    if (!overflow)
        FUZZ_CHECK(std::fabs(item->toDouble() - written) <=
                   std::fmax(std::fabs(written) * 0x1p-23, kSmallest));
    if (std::fabs(exact) < 1e9)
        FUZZ_CHECK(std::fabs(static_cast<double>(roundHalfAway(value)) - exact) <= 0.5);
}

// The result of an operation against the exact one (in double, exact enough for a bit of 24).
void checkResult(Single result, double exact) {
    if (std::fabs(exact) > kLargest * (1 + 0x1p-24)) {
        FUZZ_CHECK(result.overflowed());
        return;
    }
    if (result.overflowed()) {
        FUZZ_CHECK(std::fabs(exact) >= kLargest);
        return;
    }
    if (std::fabs(exact) < kSmallest) {
        FUZZ_CHECK(std::fabs(result.toDouble()) <= kSmallest);
        return;
    }
    FUZZ_CHECK(std::fabs(result.toDouble() - exact) <= std::fabs(exact) * 0x1p-23);
}

void checkArithmetic(Single a, Single b) {
    const double x = a.toDouble();
    const double y = b.toDouble();
    FUZZ_CHECK(a + b == b + a);
    FUZZ_CHECK(a * b == b * a);
    FUZZ_CHECK((a - a).isZero());
    checkResult(a + b, x + y);
    checkResult(a - b, x - y);
    checkResult(a * b, x * y);
    if (b.isZero()) {
        FUZZ_CHECK((a / b).overflowed());
    } else {
        checkResult(a / b, x / y);
    }
}

Single fromBytes(FuzzedDataProvider& input) {
    std::array<std::uint8_t, 4> bytes{};
    for (auto& b : bytes) b = input.ConsumeIntegral<std::uint8_t>();
    return Single::fromBytes(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const Single a = fromBytes(input);
    const Single b = fromBytes(input);
    checkValue(a);
    checkArithmetic(a, b);

    const std::string text = input.ConsumeRemainingBytesAsString();
    const Single read = numericValue(text);
    checkValue(read);
    bool overflow = false;
    if (const auto item = parseNumberItem(text, &overflow)) {
        FUZZ_CHECK(!overflow || *item == Single::largest() || *item == -Single::largest());
        checkValue(*item);
    }
    return 0;
}
