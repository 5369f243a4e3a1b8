// The program's numbers as text: number-to-text, the numeric value of a text, rounding.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/text/single.h"

namespace quill {

// Sign position (blank for zero and positive, "-" for negative) and digits of a single-precision
// number, as the platform turns one into text. Its 7 significant digits come the platform's
// way: the value is scaled to 7 digits before the point (by a power of ten of 32 bits, or by
// 0.1 of 32 bits once a digit for a large value, each product rounded to 32 bits), rounded to
// 24 bits, and rounded to a whole number, halves up; so a digit can differ from the exact
// value's (.3333334 for 1/3, 100000.1 for 100000.046875). Trailing zeros are dropped, whole
// numbers show no point, and there is no leading zero before the point (" .5", "-.25"). The plain
// form is used when it needs at most 7 digits: an integer part of at most 7 digits
// (" 9999999"), or at most 7 digits after the point counting leading zeros (" .0000001").
// Otherwise exponent form: one digit, the rest of the mantissa after a point, "E", the
// exponent's sign and two digits (" 1E+07", "-1.234568E+07", " 1E-08"). The overflowed value
// shows as the largest of its sign.
std::string numberText(Single value);

// numberText followed by the one blank that printing a number adds.
std::string printedNumber(Single value);

// Numeric value of a text: leading blanks skipped, then an optional sign, digits, an optional
// point with digits and, after at least one digit, an optional exponent (a mark E, e, D or d,
// an optional sign, digits; a mark without digits means exponent 0, so "1E" is 1). Reading stops
// at the first character that cannot continue the number; no digit gives 0 ("", "+", ".", "X").
// The result is the nearest single-precision value to the decimal value (ties to even; exact
// for up to 19 significant digits, the digits after those only telling the value from a tie);
// beyond the range it is the largest value of that sign, below the smallest it is 0.
Single numericValue(std::string_view text);

// The same reading for a whole input item: blanks around the number are allowed, everything else
// must be part of the one number, which needs at least one digit ("1 2", "12abc", "+" and "."
// give nullopt). An item of only blanks is 0. `*overflow` (when given) is set to whether the
// number lies beyond the single-precision range; the value is then the largest of that sign.
std::optional<Single> parseNumberItem(std::string_view item, bool* overflow = nullptr);

// Nearest whole number, halves away from zero (2.5 → 3, -2.5 → -3, 0.49 → 0). NaN gives 0;
// values beyond the range of long give its smallest or largest value.
long roundHalfAway(double value);
inline long roundHalfAway(Single value) {
    return value.rounded();
}

}  // namespace quill
