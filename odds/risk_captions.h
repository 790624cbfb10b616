// What a reader of the odds sees: the captions of the figures, the note on
// what they are and the texts of the percentages, shared by the text tool,
// the chart, the odds track and the web page.
#pragma once

#include <optional>
#include <string>

#include "odds/risk.h"

namespace odds {

// What the figures are, and that none of them is a promise.
extern const char* const kRiskNote;

// What heads the odds of the weekly SQ days, after the contract months'.
inline constexpr const char* kWeeklySqHeading =
    "週次SQ (毎週金曜、休場日は前営業日。過去は残り 5 営業日未満なら営業日単位)";

// The headings of the touch odds: the estimate's, the model's and the
// history's.
inline constexpr const char* kEstimateCaption = "到達(推定)";
inline constexpr const char* kModelTouchCaption = "到達(理論)";
inline constexpr const char* kHistoryTouchCaption = "到達(過去)";

// A probability in percent with one decimal, "12.3%"; "－" for none.
std::string percent_text(const std::optional<double>& probability);

// "HV20 18.3%  HV60 17.9%", "－" for a volatility that is none.
std::string volatility_text(const RiskReport& report);

}  // namespace odds
