// Price bands and the strike ladder: from one base price, six band prices
// with the option strike on the 250-yen grid worth aiming at, and the 3 %,
// 5 % and 10 % variation widths.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace strikes {

enum class StrikeRule {
    NearestTiesDown,  // 15 % above
    StrictlyAbove,    // 10 % and 7 % above
    StrictlyBelow,    // 7 % and 10 % below
    NearestTiesUp,    // 20 % below
};

enum class OptionSide { Call, Put };

// "コール" or "プット", the word in front of a strike.
const char* side_word(OptionSide side);

struct Band {
    const char* caption;  // "15%上" and the like
    double multiplier;
    OptionSide side;
    StrikeRule rule;
};

// 15 %, 10 % and 7 % above, then 7 %, 10 % and 20 % below.
extern const std::array<Band, 6> kBands;

// The strike for the band product P (base x multiplier, 64-bit). P is
// rounded to a 32-bit integer with halves to even for the grid; the two
// nearest rules compare the unrounded P. Raises numbers::ArithmeticError
// when the rounding leaves the 32-bit range.
std::int64_t strike(double product, StrikeRule rule);

// Every text the band rows show for one base price. Computing it raises
// numbers::ArithmeticError when the base price is too large for the
// arithmetic, before anything is shown.
struct BandTexts {
    std::array<double, 6> products;  // base x multiplier, 64-bit
    std::array<std::int64_t, 6> strike_values;
    std::array<std::string, 6> prices;   // "####0"
    std::array<std::string, 6> strikes;  // side word, four spaces, "####0"
    std::string base;                    // the base price as a float, "####0"
    std::array<std::string, 3> widths;   // "####0円"
};

BandTexts band_texts(float base_price);

}  // namespace strikes
