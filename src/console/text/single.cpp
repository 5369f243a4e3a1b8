// The platform's single-precision arithmetic on 64-bit integers.
#include "console/text/single.h"

#include <cstring>
#include <limits>
#include <utility>

namespace quill {

namespace {

constexpr int kMantissaBits = 24;
constexpr std::uint64_t kHidden = std::uint64_t{1} << (kMantissaBits - 1);
// The bits kept below an operand's last one while a sum or difference is formed: more than the
// 24 that an operand is shifted by at most. A smaller one, shifted further, is below half the
// larger's last bit and leaves it as it is.
constexpr int kSumExtra = 30;
constexpr int kFarthestShift = 24;

// `m` holds a result with `extra` bits below its last one and its top bit at 23 + extra.
// Rounds it to 24 bits from the first `window` of those bits (the rest do not count; a window
// of `extra` and `sticky` for any bit lost before make it exact), ties to even.
Single rounded(bool negative, int exponent, std::uint64_t m, int extra, int window, bool sticky) {
    const std::uint64_t below = (m >> (extra - window)) & ((std::uint64_t{1} << window) - 1);
    const std::uint64_t rest = m & ((std::uint64_t{1} << (extra - window)) - 1);
    const std::uint64_t half = std::uint64_t{1} << (window - 1);
    std::uint64_t mantissa = m >> extra;
    const bool exactHalf = below == half && (window < extra || (rest == 0 && !sticky));
    if (below > half || (below == half && !exactHalf) || (exactHalf && (mantissa & 1) != 0))
        ++mantissa;
    if (mantissa == kHidden << 1) {
        mantissa >>= 1;
        ++exponent;
    }
    return Single::fromParts(negative, exponent, static_cast<std::uint32_t>(mantissa));
}

// The magnitude of the sum (same signs) or the difference (different signs) of two nonzero
// magnitudes, the first at least as large as the second.
Single combine(Single large, Single small, bool difference) {
    const int shift = large.exponentByte() - small.exponentByte();
    if (shift > kFarthestShift) return large;
    std::uint64_t m = std::uint64_t{large.mantissa()} << kSumExtra;
    const std::uint64_t other = (std::uint64_t{small.mantissa()} << kSumExtra) >> shift;
    int exponent = large.exponentByte();
    if (!difference) {
        m += other;
        bool sticky = false;
        if (m >= (kHidden << (kSumExtra + 1))) {
            sticky = (m & 1) != 0;
            m >>= 1;
            ++exponent;
        }
        return rounded(false, exponent, m, kSumExtra, kSumExtra, sticky);
    }
    m -= other;
    if (m == 0) return Single{};
    while (m < (kHidden << kSumExtra)) {
        m <<= 1;
        --exponent;
    }
    return rounded(false, exponent, m, kSumExtra, 2, false);
}

Single magnitude(Single a) {
    return a.isNegative() ? -a : a;
}

}  // namespace

// A double's bits: the same 23 stored mantissa bits, the exponent rebiased (2^(e - 129) for
// the exponent byte e, as 1.m times 2^(e - 129)), the sign.
double Single::toDouble() const {
    if (isZero()) return 0.0;
    const Single shown = overflowed() ? largest() : *this;
    const std::uint64_t bits =
        (std::uint64_t{isNegative()} << 63) |
        (static_cast<std::uint64_t>(shown.exponentByte() - 129 + 1023) << 52) |
        (std::uint64_t{shown.mantissa() & 0x7FFFFF} << 29);
    double value = 0;  // (not every standard library has std::bit_cast: the web build's)
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

long Single::rounded() const {
    if (isZero()) return 0;
    if (overflowed())
        return isNegative() ? std::numeric_limits<long>::min() : std::numeric_limits<long>::max();
    const int shift = exponentByte() - 152;
    const std::uint64_t m = mantissa();
    std::uint64_t whole = 0;
    if (shift >= 0) {
        if (shift > 38)
            return isNegative() ? std::numeric_limits<long>::min()
                                : std::numeric_limits<long>::max();
        whole = m << shift;
    } else if (shift >= -kMantissaBits) {
        whole = (m + (std::uint64_t{1} << (-shift - 1))) >> -shift;
    }
    const long magnitude = static_cast<long>(whole);
    return isNegative() ? -magnitude : magnitude;
}

Single operator+(Single a, Single b) {
    if (a.overflowed() || b.overflowed())
        return Single::overflow(a.overflowed() ? a.isNegative() : b.isNegative());
    if (a.isZero()) return b;
    if (b.isZero()) return a;
    if (magnitude(a) < magnitude(b)) std::swap(a, b);
    const Single result = combine(magnitude(a), magnitude(b), a.isNegative() != b.isNegative());
    return a.isNegative() ? -result : result;
}

Single operator-(Single a, Single b) {
    return a + -b;
}

Single operator*(Single a, Single b) {
    const bool negative = a.isNegative() != b.isNegative();
    if (a.overflowed() || b.overflowed()) return Single::overflow(negative);
    if (a.isZero() || b.isZero()) return Single{};
    std::uint64_t product = std::uint64_t{a.mantissa()} * b.mantissa();
    int exponent = a.exponentByte() + b.exponentByte() - 128;
    if (product < (kHidden << kMantissaBits)) {
        product <<= 1;
        --exponent;
    }
    return rounded(negative, exponent, product, kMantissaBits, 3, false);
}

Single operator/(Single a, Single b) {
    const bool negative = a.isNegative() != b.isNegative();
    if (a.overflowed() || b.overflowed() || b.isZero()) return Single::overflow(negative);
    if (a.isZero()) return Single{};
    int exponent = a.exponentByte() - b.exponentByte() + 128;
    // The quotient with one bit below its last one.
    std::uint64_t quotient = 0;
    if (a.mantissa() >= b.mantissa()) {
        quotient = (std::uint64_t{a.mantissa()} << kMantissaBits) / b.mantissa();
        ++exponent;
    } else {
        quotient = (std::uint64_t{a.mantissa()} << (kMantissaBits + 1)) / b.mantissa();
    }
    std::uint64_t mantissa = (quotient >> 1) + (quotient & 1);
    if (mantissa == kHidden << 1) {
        mantissa >>= 1;
        ++exponent;
    }
    return Single::fromParts(negative, exponent, static_cast<std::uint32_t>(mantissa));
}

}  // namespace quill
