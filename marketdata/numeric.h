// Checked number conversions and digit-pattern formatting shared by every
// subsystem. Nothing here is undefined behaviour: a value that cannot be
// converted raises ArithmeticError.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace marketdata {

// An overflow, a division by zero or a value that is not a number.
struct ArithmeticError : std::range_error {
    using std::range_error::range_error;
};

// Stores a double in a 32-bit float, rounding to nearest; a value beyond the
// float range or not a number raises ArithmeticError.
float to_float32(double value);

// Rounds to a 32-bit signed integer with halves to even (24412.5 gives
// 24412); a result outside the 32-bit range raises ArithmeticError.
std::int32_t round_half_even_i32(double value);

// a / b, raising ArithmeticError when b is 0.
double checked_divide(double dividend, double divisor);

// Display rounding: the value is first taken to `significant_digits`
// significant decimal digits, then rounded to `decimals` places with halves
// away from zero. Returns plain decimal text ("-24413", "1234.6"); a result
// of zero carries no sign.
std::string round_for_display(double value, int significant_digits, int decimals);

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

}  // namespace marketdata
