// Number-to-text and the numeric value of a text. Any float: the value its text reads back as
// shows the same text and reads back as itself, and lies within half a unit of the seventh
// digit of the float. Any text: its value is a float whose text is stable the same way.
#include <fuzzer/FuzzedDataProvider.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "console/text/number_text.h"
#include "fuzz_check.h"

using namespace quill;

namespace {

// The property every shown value has: its text reads back as the value, exactly.
void checkShownValue(float shown) {
    FUZZ_CHECK(std::isfinite(shown));
    const std::string text = numberText(shown);
    FUZZ_CHECK(!text.empty() && (text[0] == ' ' || text[0] == '-'));
    FUZZ_CHECK(numericValue(text) == shown);
    const auto item = parseNumberItem(text);
    FUZZ_CHECK(item && *item == shown);
    FUZZ_CHECK(printedNumber(shown) == text + " ");
}

// Whether a number's text stands for a power of ten: its digits are a 1 and zeros.
bool powerOfTen(const std::string& text) {
    std::string digits;
    for (const char c : text) {
        if (c == 'E') break;
        if (c >= '0' && c <= '9') digits.push_back(c);
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return digits == "1";
}

void checkValue(float value) {
    const std::string text = numberText(value);
    const float back = numericValue(text);
    // The value read back shows the same text, unless the text is a power of ten that has no
    // float of its own and its nearest float lies below it, in the decade below with one more
    // digit ("1E-38" reads back as a float shown " 9.999999E-39").
    FUZZ_CHECK(numberText(back) == text ||
               (powerOfTen(text) && std::fabs(back) < std::fabs(value)));
    checkShownValue(back);
    if (std::isnan(value)) {
        FUZZ_CHECK(text == " 0");
    } else if (std::isinf(value)) {
        FUZZ_CHECK(text == numberText(value > 0 ? FLT_MAX : -FLT_MAX));
    } else if (value != 0) {
        // Seven significant digits: the text is within half a unit of the seventh digit of
        // the value, and the value read back within half a float step of the text.
        const double exact = value;
        const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(exact))) - 6);
        // The float step on either side of the value read back (unequal at a power of two).
        const double step =
            std::fmax(std::fabs(static_cast<double>(std::nextafter(back, 0.0f)) - back),
                      std::fabs(static_cast<double>(std::nextafter(back, 2 * back)) - back));
        FUZZ_CHECK(std::fabs(static_cast<double>(back) - exact) <= (unit + step) * 0.5000001 ||
                   std::fabs(exact) < FLT_MIN);
    }
    const long rounded = roundHalfAway(static_cast<double>(value));
    if (std::isfinite(value) && std::fabs(value) < 1e9f)
        FUZZ_CHECK(std::fabs(static_cast<double>(rounded) - static_cast<double>(value)) <= 0.5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::uint32_t bits = input.ConsumeIntegral<std::uint32_t>();
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    checkValue(value);

    const std::string text = input.ConsumeRemainingBytesAsString();
    const float read = numericValue(text);
    FUZZ_CHECK(std::isfinite(read));
    checkValue(read);
    bool overflow = false;
    if (const auto item = parseNumberItem(text, &overflow)) {
        FUZZ_CHECK(std::isfinite(*item));
        FUZZ_CHECK(!overflow || std::fabs(*item) == FLT_MAX);
        checkValue(*item);
    }
    return 0;
}
