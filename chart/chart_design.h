// The option chart's words and look, Qt-free, for every view of it: the
// window's caption, the names of its series and buttons, its colours and its
// fonts.
#pragma once

#include <array>

#include "design/design.h"
#include "sqcalendar/sq_calendar.h"

namespace chart {

inline constexpr const char* kCaption = "オプションチャート — 日経平均 (1004)";
inline constexpr const char* kCandleName = "日経平均 (1004)";
inline constexpr const char* kTwoSigmaName = "2σ 予想変動幅";
inline constexpr const char* kOneSigmaName = "1σ 予想変動幅";
inline constexpr const char* kCompositeName = "総合指数（週足）";
inline constexpr const char* kTrendName = "トレンド（週足）";  // the trend mark follows
inline constexpr const char* kSaveCaption = "PNG保存";
inline constexpr const char* kSaveTooltip = "チャートを PNG ファイルに保存します。(Ctrl+S)";
// The reliability plot's axes, and what follows a point's count.
inline constexpr const char* kSaidTitle = "推定";
inline constexpr const char* kHappenedTitle = "実際";
inline constexpr const char* kCountUnit = "件";
// The plot's choice of SQ days, by oddstrack::Horizons: the contract months'
// (shown first) or the weekly ones.
inline constexpr std::array<const char*, 2> kReliabilityChoices = {"月次SQ", sqcalendar::kWeeklySqCaption};

// The panel's colours, darkened where a thin line must stand out on white:
// the accent by 170 %, the button back by 220 % and the countdown back by
// 200 % in value, hue and saturation kept.
inline constexpr design::Rgb kCallLine{150, 92, 137};
inline constexpr design::Rgb kPutLine{87, 116, 116};
inline constexpr design::Rgb kSqLine{127, 112, 96};
inline constexpr design::Rgb kRising{220, 0, 0};
inline constexpr design::Rgb kFalling{0, 70, 190};
inline constexpr design::Rgb kComposite{0, 110, 0};
inline constexpr design::Rgb kWick{90, 90, 90};
// The expected-move cone in the falling colour: the two-sigma one at this
// opacity (of 255), the one-sigma one in front of it at twice as much.
inline constexpr int kConeShade = 30;

inline const design::FontDesign kSmallFont{design::kGothic, 9, false};
// The model's and the history's odds beside the estimate they make.
inline const design::FontDesign kIngredientFont{design::kGothic, 8, false};

}  // namespace chart
