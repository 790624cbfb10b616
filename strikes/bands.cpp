/*
 * Computes the six band rows and three widths from one base price. band_texts multiplies the base
 * by each multiplier in kBands and has strike() place the product on the grid by that band's rule.
 * The arrays of BandTexts follow the order of kBands, so one index names the same band in each of
 * them.
 */
#include "strikes/bands.h"

#include "numbers/numeric.h"

namespace strikes {

using numbers::format_pattern;

const std::array<Band, 6> kBands = {{
    {"15%上", 1.15, OptionSide::Call, StrikeRule::NearestTiesDown},
    {"10%上", 1.1, OptionSide::Call, StrikeRule::StrictlyAbove},
    {"7%上", 1.07, OptionSide::Call, StrikeRule::StrictlyAbove},
    {"7%下", 0.93, OptionSide::Put, StrikeRule::StrictlyBelow},
    {"10%下", 0.9, OptionSide::Put, StrikeRule::StrictlyBelow},
    {"20%下", 0.8, OptionSide::Put, StrikeRule::NearestTiesUp},
}};

const char* side_word(OptionSide side) { return side == OptionSide::Call ? "コール" : "プット"; }

namespace {

constexpr std::int64_t kGrid = 250;
constexpr std::array<double, 3> kWidthMultipliers = {0.03, 0.05, 0.1};

}  // namespace

std::int64_t strike(double product, StrikeRule rule) {
    const std::int64_t rounded = numbers::round_half_even_i32(product);
    const std::int64_t q = rounded / kGrid;  // truncated towards zero
    switch (rule) {
        case StrikeRule::NearestTiesDown:
            // A product of 45448.1 has q = 181, is 198.1 above 45250 and gives 45500; exactly
            // 45375 stays at 45250.
            return product - static_cast<double>(q * kGrid) > 125 ? (q + 1) * kGrid : q * kGrid;
        // A product already on the grid moves up a whole step: 27000 gives 27250.
        case StrikeRule::StrictlyAbove: return q * kGrid + kGrid;
        // Here 27000 gives 26750, while 36753.7 rounds to 36754 and gives 36750.
        case StrikeRule::StrictlyBelow: return rounded % kGrid == 0 ? (q - 1) * kGrid : q * kGrid;
        case StrikeRule::NearestTiesUp:
            // 31616.08 is 116.08 above 31500 and stays there; a tie such as 31625 goes up to
            // 31750.
            return product - static_cast<double>(q * kGrid) >= 125 ? (q + 1) * kGrid : q * kGrid;
    }
    return 0;
}

BandTexts band_texts(float base_price) {
    const double base = base_price;
    BandTexts texts;
    for (std::size_t i = 0; i < kBands.size(); ++i) {
        const double product = base * kBands[i].multiplier;
        texts.products[i] = product;
        texts.strike_values[i] = strike(product, kBands[i].rule);
        texts.prices[i] = format_pattern(product, "####0");
        texts.strikes[i] = std::string(side_word(kBands[i].side)) + "    " +
                           format_pattern(static_cast<double>(texts.strike_values[i]), "####0");
    }
    texts.base = format_pattern(base, "####0", numbers::kFloatDigits);
    for (std::size_t i = 0; i < kWidthMultipliers.size(); ++i)
        texts.widths[i] = format_pattern(base * kWidthMultipliers[i], "####0円");
    return texts;
}

}  // namespace strikes
