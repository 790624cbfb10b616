// The seller's question: how likely the index is to reach each of the
// panel's strikes before each of its three SQ days, and to settle beyond it.
// Two answers side by side: a model (zero-drift log price with the recent
// daily volatility, the reflection principle) and the weekly history (how
// often a move of the same size happened within as many weeks); and one
// estimate of the touch made from both, the figure to act on.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "marketdata/price_store.h"
#include "panel/bands.h"
#include "sqcalendar/sq_calendar.h"

namespace panel {

// The three SQ days, as the panel's countdown lines name them.
inline constexpr std::array<const char*, 3> kSqCaptions = {"当限SQ", "翌限月SQ", "翌々限月SQ"};

// What the figures are, and that none of them is a promise.
extern const char* const kRiskNote;

// The headings of the touch odds: the estimate's, the model's and the
// history's.
inline constexpr const char* kEstimateCaption = "到達(推定)";
inline constexpr const char* kModelTouchCaption = "到達(理論)";
inline constexpr const char* kHistoryTouchCaption = "到達(過去)";

// The calendar date of record `i` of the store's date index. A date number
// that is no calendar date raises marketdata::DataError naming the date index.
std::chrono::year_month_day calendar_date(const marketdata::PriceStore& store, int i);

// The standard normal distribution function.
double normal_cdf(double x);

// Annualised volatility in percent of a daily standard deviation of log
// returns, over 245 trading days a year.
double annualised_percent(double daily_sigma);

// The daily volatility the estimate expects, from the daily log returns
// oldest first.
struct VolatilityForecast {
    // The exponentially weighted standard deviation for the next day: the
    // mean square of the first 20 returns (of all when there are fewer), then
    // for each later return r: variance = 0.94 x variance + 0.06 x r^2.
    double sigma = 0;
    // How uncertain that volatility is: the standard deviation of the log of
    // the 20-return sample deviation over every run of 20 returns, less what
    // sampling alone gives a steady volatility (a variance of 1 / (2 x 19));
    // 0 when it is no more than that or there are fewer than 21 returns.
    double dispersion = 0;
};

// None below 2 returns.
std::optional<VolatilityForecast> volatility_forecast(const std::vector<double>& returns);

// The model's touch chance 2 Phi(-|ln k| / s) for a strike at k times the
// close and a move of `s` (the daily sigma times the root of the trading
// days) above 0.
double reflection_touch(double k, double s);

// The touch chance when the volatility ahead is `forecast` but not known:
// the reflection chance averaged over volatilities spread lognormally
// around it (forecast.sigma x exp(u z - u^2 / 2) for a standard normal z,
// u the dispersion, the same mean), by 7-point Gauss-Hermite quadrature.
double spread_touch(double k, const VolatilityForecast& forecast, int trading_days);

// The estimate: the mean of the spread model's touch chance and the weekly
// history's. Tried on the Nikkei 225 from 1988 to 2006 against the model,
// the history, EWMA and GARCH-shaped volatilities alone, a weekly filtered
// history and logistic recalibrations; this plain mean of two answers that
// err in different markets scored as well as the fitted ones and stays
// calibrated without a fitted parameter. The 0.94 and the 20-return runs
// are the usual daily decay and the tool's HV20, not tuned.
double touch_estimate(double spread_model_touch, double history_touch);

// What the daily series gives: the close at the store's last index, its
// date, the panel's strikes for it, the sample standard deviations of the
// last 20 and 60 daily log returns (fewer when there are fewer; none below 2
// returns) and the volatility forecast.
struct DailyFigures {
    double close = 0;
    std::chrono::year_month_day close_date;
    std::array<std::int64_t, 6> strikes{};  // in the panel's band order
    std::optional<double> sigma20, sigma60;
    std::optional<VolatilityForecast> forecast;
};

// From the daily store as load_daily_series leaves it. The store must hold a
// last record with a close above 0 dated on the calendar; otherwise, and for
// a close too large for the bands, raises marketdata::DataError naming the
// file at fault.
DailyFigures daily_figures(const marketdata::PriceStore& daily);

// The trading days to each SQ day: the days after `close_date` up to and
// including the SQ day that are Monday to Friday and not in the holiday
// list; 0 for an SQ day not after the close. Errors of the list raise
// marketdata::DataError.
std::array<int, 3> trading_days(std::chrono::year_month_day close_date,
                                const std::array<std::chrono::year_month_day, 3>& sq_days,
                                const sqcalendar::HolidayList& holidays);

// One strike against one SQ day. Figures are probabilities from 0 to 1;
// none where they cannot be computed.
struct StrikeOdds {
    std::string band;  // the panel's band caption, "15%上"
    std::int64_t strike = 0;
    OptionSide side = OptionSide::Call;
    std::optional<double> touch, settle_beyond;                  // the model
    std::optional<double> history_touch, history_settle_beyond;  // the weekly history
    int history_windows = 0;
    std::optional<double> estimate;  // the touch, from the forecast and the history: none without both
};

struct PriceRange {
    double low, high;
    bool operator==(const PriceRange&) const = default;
};

struct SqOdds {
    std::chrono::year_month_day date;
    int trading_days = 0;
    int weeks = 0;                                   // the trading days in whole weeks, rounded up
    std::optional<PriceRange> one_sigma, two_sigma;  // the expected move
    std::array<StrikeOdds, 6> strikes;
};

struct RiskReport {
    double close = 0;
    std::chrono::year_month_day close_date;
    std::optional<double> hv20, hv60;  // percent a year
    std::array<SqOdds, 3> sq;
};

// The report from the daily figures, the weekly store as
// load_weekly_indicators leaves it (split-adjusted), the SQ days and the
// trading days to each.
RiskReport risk_report(const DailyFigures& daily, const marketdata::PriceStore& weekly,
                       const std::array<std::chrono::year_month_day, 3>& sq_days,
                       const std::array<int, 3>& trading_days);

// The same from the daily store as load_daily_series leaves it, the trading
// days counted with the holiday list; with the errors of daily_figures and
// of the list.
RiskReport risk_report(const marketdata::PriceStore& daily, const marketdata::PriceStore& weekly,
                       const std::array<std::chrono::year_month_day, 3>& sq_days,
                       const sqcalendar::HolidayList& holidays);

// The option panel's start-up steps in its order, then the report. A failure
// raises an exception whose message is one line naming the file and what is
// wrong: the panel's own for what the panel reads.
RiskReport load_risk_report(marketdata::PriceStore& store, const std::filesystem::path& working_folder,
                            std::chrono::year_month_day today);

// Pads `text` on the left to `width` columns, counting every character of
// more than one byte as two columns, as a terminal shows Japanese.
std::string right_aligned(const std::string& text, std::size_t width);

// A probability in percent with one decimal, "12.3%"; "－" for none.
std::string percent_text(const std::optional<double>& probability);

// "HV20 18.3%  HV60 17.9%", "－" for a volatility that is none.
std::string volatility_text(const RiskReport& report);

// One JSON object; numbers with full double precision, null where a figure is none.
std::string render_risk_json(const RiskReport& report);

// The same figures as a table to read.
std::string render_risk_text(const RiskReport& report);

}  // namespace panel
