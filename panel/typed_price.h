// The numeric test and conversion of the price typed into `Text1`.
#pragma once

#include <string_view>

namespace panel {

struct TypedPrice {
    enum Kind {
        Number,      // `value` holds the price
        NotNumeric,  // the panel computes from 0
        TooLarge,    // beyond the 32-bit float range
    } kind;
    float value = 0;
};

// Accepts what a Japanese user types: blanks around the number (ASCII or
// ideographic space), an optional sign, digits with an optional decimal point
// and exponent, thousands separators, and the full-width forms of digits,
// sign, point and comma ("２８，６９８．２６"). "inf", "nan", hexadecimal and
// an empty text are not numbers.
TypedPrice read_typed_price(std::string_view text);

}  // namespace panel
