/*
 * Formats optional probabilities and volatilities through one shared helper, and holds the note
 * that explains the figures.
 */
#include "odds/risk_captions.h"

#include "numbers/numeric.h"

namespace odds {

const char* const kRiskNote =
    "推定は、指数加重の変動率とその揺れを見込んだ理論の割合と過去値との平均です。理論値はHV20の値動きが上下に"
    "偏"
    "りなく続くとした場合の、過去値は週足で同じ週数のうちに同じ割合だけ動いた頻度の、権利行使価格に届く割合で"
    "す"
    "。どれも将来を約束するものではありません。";

namespace {

// A figure already in percent with one decimal, "12.3%"; "－" for none.
std::string percent(const std::optional<double>& value) {
    // The + binds tighter than ?:, so a missing value gives the dash without a percent sign.
    return value ? numbers::format_pattern(*value, "##0.0") + "%" : "－";
}

}  // namespace

std::string percent_text(const std::optional<double>& probability) {
    // Scaled here because the helper expects percent: 0.123 becomes 12.3; none stays none.
    return percent(probability ? std::optional(*probability * 100) : std::nullopt);
}

std::string volatility_text(const RiskReport& report) {
    return "HV20 " + percent(report.hv20) + "  HV60 " + percent(report.hv60);
}

}  // namespace odds
