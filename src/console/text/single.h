// The platform's single-precision number: four bytes, as the PC's BASIC stores them.
//
// Bytes 0 to 2 hold the mantissa, lowest first, with the sign in the top bit of byte 2; byte 3
// is the exponent with a bias of 128. The mantissa's leading 1 is not stored: a value is
// 0.1mmm...m (24 binary digits) times 2 to the power (exponent - 128), and an exponent of 0 is
// zero whatever the other bytes hold. So the range is 2.938736E-39 (2^-128) up to
// 1.701412E+38 ((1 - 2^-24) * 2^127); there are no infinities, no NaN and no denormals.
//
// Arithmetic rounds each result to 24 bits the way the platform does, from the few bits it
// keeps below the last one while it computes: a sum of two numbers of the same sign is rounded
// to the nearest, ties to even; a difference from two bits below the last, a product from
// three, ties to even (the bits further down do not count); a quotient to the nearest, halves
// up. A result below the range is 0. A result above it (or a division by zero) is the
// overflowed value: it keeps its sign, compares beyond every number, and every operation on it
// gives it again, so the program can raise the overflow (error 6) where it meets one.
//
// The type is four bytes, has no heap and no locale, and every operation takes constant time.
#pragma once

#include <array>
#include <compare>
#include <cstdint>

namespace quill {

class Single {
  public:
    constexpr Single() = default;  // zero
    // A whole number: exact up to 2^24 in size, rounded (ties to even) beyond.
    explicit constexpr Single(long whole);

    // The four bytes, byte 0 first; an exponent byte of 0 gives zero.
    static constexpr Single fromBytes(std::array<std::uint8_t, 4> bytes);
    constexpr std::array<std::uint8_t, 4> bytes() const;  // the overflowed value: the largest

    static constexpr Single largest() { return fromBits(0xFF7FFFFF); }
    static constexpr Single smallest() { return fromBits(0x01000000); }
    static constexpr Single overflow(bool negative) {
        return fromBits(kOverflowBits | (negative ? kSignBit : 0));
    }

    constexpr bool isZero() const { return exponentByte() == 0 && !overflowed(); }
    constexpr bool isNegative() const { return (bits_ & kSignBit) != 0 && !isZero(); }
    constexpr bool overflowed() const { return (bits_ & ~kSignBit) == kOverflowBits; }

    // The exact value (every Single is a double); the overflowed value gives the largest.
    double toDouble() const;
    // The nearest whole number, halves away from zero; the overflowed value and values beyond
    // 2^62 give the smallest or largest long.
    long rounded() const;

    constexpr Single operator-() const { return isZero() ? *this : fromBits(bits_ ^ kSignBit); }
    friend Single operator+(Single a, Single b);
    friend Single operator-(Single a, Single b);
    friend Single operator*(Single a, Single b);
    friend Single operator/(Single a, Single b);
    Single& operator+=(Single b) { return *this = *this + b; }
    Single& operator-=(Single b) { return *this = *this - b; }

    friend constexpr bool operator==(Single a, Single b) { return a.order() == b.order(); }
    friend constexpr std::strong_ordering operator<=>(Single a, Single b) {
        return a.order() <=> b.order();
    }

    // What the value is made of, for the arithmetic and the conversions: the value is
    // mantissa * 2^(exponent - 152), the mantissa 24 bits with its top bit set.
    constexpr std::uint32_t mantissa() const { return (bits_ & 0x7FFFFF) | 0x800000; }
    constexpr int exponentByte() const { return static_cast<int>(bits_ >> 24); }
    // A sign, an exponent (of the value mantissa * 2^(exponent - 152), any size) and a mantissa
    // of 24 bits with its top bit set, as a Single: 0 below the range, overflowed above.
    static constexpr Single fromParts(bool negative, int exponent, std::uint32_t mantissa);

  private:
    static constexpr std::uint32_t kSignBit = 0x800000;
    // The overflowed value's bits: an exponent byte of 0 never comes from bytes like this.
    static constexpr std::uint32_t kOverflowBits = 0x7FFFFF;

    static constexpr Single fromBits(std::uint32_t bits) {
        Single s;
        s.bits_ = bits;
        return s;
    }
    // A key that orders values as numbers: the magnitude's exponent and mantissa, negated for
    // negative values; the overflowed value beyond the largest.
    constexpr std::int64_t order() const {
        if (isZero()) return 0;
        const std::int64_t magnitude =
            overflowed() ? std::int64_t{256} << 23
                         : (std::int64_t{exponentByte()} << 23) | (bits_ & 0x7FFFFF);
        return (bits_ & kSignBit) != 0 ? -magnitude : magnitude;
    }

    std::uint32_t bits_ = 0;  // byte 0 in the lowest 8 bits
};

constexpr Single Single::fromParts(bool negative, int exponent, std::uint32_t mantissa) {
    if (exponent > 255) return overflow(negative);
    if (exponent < 1) return Single{};
    return fromBits((static_cast<std::uint32_t>(exponent) << 24) | (negative ? kSignBit : 0) |
                    (mantissa & 0x7FFFFF));
}

constexpr Single Single::fromBytes(std::array<std::uint8_t, 4> b) {
    if (b[3] == 0) return Single{};
    return fromBits(b[0] | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) |
                    (std::uint32_t{b[3]} << 24));
}

constexpr std::array<std::uint8_t, 4> Single::bytes() const {
    const std::uint32_t bits = overflowed() ? (largest().bits_ | (bits_ & kSignBit)) : bits_;
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

constexpr Single::Single(long whole) {
    if (whole == 0) return;
    const bool negative = whole < 0;
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
    int exponent = 152;
    while (magnitude < (std::uint64_t{1} << 23)) {
        magnitude <<= 1;
        --exponent;
    }
    bool sticky = false;
    std::uint64_t half = 0;
    while (magnitude >= (std::uint64_t{1} << 24)) {
        sticky = sticky || half != 0;
        half = magnitude & 1;
        magnitude >>= 1;
        ++exponent;
    }
    if (half != 0 && (sticky || (magnitude & 1) != 0)) ++magnitude;
    if (magnitude == (std::uint64_t{1} << 24)) {
        magnitude >>= 1;
        ++exponent;
    }
    *this = fromParts(negative, exponent, static_cast<std::uint32_t>(magnitude));
}

// One half (0.1 binary times 2^0), which the program's halvings multiply by.
inline constexpr Single kHalf = Single::fromBytes({0x00, 0x00, 0x00, 0x80});

}  // namespace quill
