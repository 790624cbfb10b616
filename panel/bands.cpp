/*
 * Derives the six band prices, their strikes on a grid of 250 and the three fluctuation widths
 * from one base price. band_texts() multiplies the base by each band's factor, has strike() place
 * the product on the grid by the band's rule, and formats the results, all by the index of kBands.
 */
#include "panel/bands.h"

#include "marketdata/numeric.h"

namespace panel {

using marketdata::format_pattern;

const std::array<Band, 6> kBands = {{
    {"Label1(0)", "Label2(0)", "Label3(0)", 1.15, "コール", StrikeRule::NearestTiesDown},
    {"Label1(1)", "Label2(1)", "Label3(1)", 1.1, "コール", StrikeRule::StrictlyAbove},
    {"Label1(2)", "Label2(2)", "Label3(2)", 1.07, "コール", StrikeRule::StrictlyAbove},
    {"Label1(4)", "Label2(4)", "Label3(4)", 0.93, "プット", StrikeRule::StrictlyBelow},
    {"Label1(5)", "Label2(5)", "Label3(5)", 0.9, "プット", StrikeRule::StrictlyBelow},
    {"Label1(6)", "Label2(6)", "Label3(6)", 0.8, "プット", StrikeRule::NearestTiesUp},
}};

namespace {

constexpr std::int64_t kGrid = 250;
constexpr std::array<double, 3> kWidthMultipliers = {0.03, 0.05, 0.1};

}  // namespace

std::int64_t strike(double product, StrikeRule rule) {
    const std::int64_t rounded = marketdata::round_half_even_i32(product);
    const std::int64_t q = rounded / kGrid;  // truncated towards zero
    switch (rule) {
        // The remainder is taken from the unrounded product: 10125 stays at 10000, but 10125.4
        // goes up to 10250.
        case StrikeRule::NearestTiesDown: return product - static_cast<double>(q * kGrid) > 125 ? (q + 1) * kGrid : q * kGrid;
        // A product already on the grid still moves on: 10750 gives 11000.
        case StrikeRule::StrictlyAbove: return q * kGrid + kGrid;
        // 9300 gives 9250, while 9250 itself gives 9000.
        case StrikeRule::StrictlyBelow: return rounded % kGrid == 0 ? (q - 1) * kGrid : q * kGrid;
        // The tie goes the other way here: 10125 gives 10250.
        case StrikeRule::NearestTiesUp: return product - static_cast<double>(q * kGrid) >= 125 ? (q + 1) * kGrid : q * kGrid;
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
        texts.strikes[i] = std::string(kBands[i].side) + "    " + format_pattern(static_cast<double>(texts.strike_values[i]), "####0");
    }
    // The base came in as a float, so it is formatted with float digits, unlike the double
    // products.
    texts.base = format_pattern(base, "####0", marketdata::kFloatDigits);
    for (std::size_t i = 0; i < kWidthMultipliers.size(); ++i)
        texts.widths[i] = format_pattern(base * kWidthMultipliers[i], "####0円");
    return texts;
}

}  // namespace panel
