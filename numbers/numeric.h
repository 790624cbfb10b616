// Checked number conversions and digit-pattern formatting shared by every
// subsystem. Nothing here is undefined behaviour: a value that cannot be
// converted raises ArithmeticError.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace numbers {

// An overflow, a division by zero or a value that is not a number.
struct ArithmeticError : std::range_error {
    using std::range_error::range_error;
};

// Rounds to a 32-bit signed integer with halves to even (24412.5 gives
// 24412); a result outside the 32-bit range raises ArithmeticError.
std::int32_t round_half_even_i32(double value);

// The checks of to_float32 and checked_divide below without the exception,
// for loops that skip a failing step and go on: nothing where those raise.
inline std::optional<float> float32_if_fits(double value) {
    // Halfway between the largest float and 2^128: from here on the rounding
    // to nearest gives infinity. A value that is not a number fails too.
    constexpr double kFloatOverflow = 0x1.ffffffp127;
    if (!(std::fabs(value) < kFloatOverflow)) return std::nullopt;
    return static_cast<float>(value);
}

inline std::optional<double> quotient_if_defined(double dividend, double divisor) {
    if (divisor == 0) return std::nullopt;
    return dividend / divisor;
}

// The errors of the two below, raised apart from them so that their checks
// stay small enough to inline in every loop.
[[noreturn]] void raise_float32_error(double value);
[[noreturn]] void raise_division_by_zero();

// Stores a double in a 32-bit float, rounding to nearest; a value beyond the
// float range or not a number raises ArithmeticError.
inline float to_float32(double value) {
    if (const std::optional<float> stored = float32_if_fits(value)) return *stored;
    raise_float32_error(value);
}

// a / b, raising ArithmeticError when b is 0.
inline double checked_divide(double dividend, double divisor) {
    if (const std::optional<double> quotient = quotient_if_defined(dividend, divisor)) return *quotient;
    raise_division_by_zero();
}

// A plain decimal number: an optional sign, digits with at most one decimal
// point among or after them (at least one digit), and an optional exponent
// (e or E, an optional sign, digits); no blanks, nothing else. It is read
// in no locale and rounded once, correctly, to the type: a double, or
// straight to a 32-bit float. An overflow reads as an infinity. Nothing for
// any other text.
std::optional<double> read_decimal(std::string_view text);
std::optional<float> read_decimal_float(std::string_view text);

// Display rounding: the value is first taken to `significant_digits`
// significant decimal digits, then rounded to `decimals` places with halves
// away from zero. Returns plain decimal text ("-24413", "1234.6"); a result
// of zero carries no sign.
std::string round_for_display(double value, int significant_digits, int decimals);

// The number the text of round_for_display reads back as.
double display_rounded(double value, int significant_digits, int decimals);

// Formats a number with a digit pattern: '0' always shows a digit, '#' shows
// one only where the number has it, an optional '.' starts the decimals, and
// every other character stands as it is. Integer digits beyond the pattern's
// places go in front of the first place. The value goes through display
// rounding with `significant_digits` first (15 for doubles, 7 for floats).
// "####0" turns 24412.5 into "24413"; "0000年00月00日" turns 20210114 into
// "2021年01月14日".
std::string format_pattern(double value, std::string_view pattern, int significant_digits = 15);

// Significant digits that display rounding keeps for a double and a float.
inline constexpr int kDoubleDigits = 15;
inline constexpr int kFloatDigits = 7;

}  // namespace numbers
