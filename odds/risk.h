// The seller's question: how likely the index is to reach each of the
// panel's strikes before each of its three SQ days and each of the next
// weekly SQ days, and to settle beyond it. Two answers side by side: a model
// (zero-drift log price with the recent daily volatility, the reflection
// principle) and the history (how often a move of the same size happened
// within as many weeks, or trading days for a horizon shorter than a week);
// and one estimate of the touch made from both, the figure to act on.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "marketdata/price_store.h"
#include "sqcalendar/sq_calendar.h"

namespace odds {

// The trading days of a week: the history counts whole weeks of them, and
// a weekly SQ day fewer than these ahead in windows of its trading days.
inline constexpr int kTradingDaysPerWeek = 5;

// A day's or a week's high, low and close, as the history windows read them.
struct Bar {
    double high, low, close;
};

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

// The daily volatility the days' ranges give: the exponentially weighted
// Parkinson variance ln(high / low)^2 / (4 ln 2) of the days with a range
// (a high above a low above 0), seeded and decayed as the forecast's; none
// below 20 such days, as a history of closes alone has.
std::optional<double> range_volatility(const std::vector<Bar>& days);

// The daily volatility the estimate expects over `trading_days`: the
// forecast's, leaning on the ranges' the shorter the horizon. A day's range
// tells more of the next few days than its close does, a month is better
// told by the closes, gaps included: the geometric mean of the two at one
// trading day, the weight of the ranges' falling linearly from a half there
// to 0 at 20, the HV20 run; the forecast's alone without ranges.
double horizon_sigma(double forecast_sigma, std::optional<double> range_sigma, int trading_days);

// The estimate: the mean of the spread model's touch chance and the
// history's. Tried on the Nikkei 225 from 1988 to 2006 against the model,
// the history, EWMA and GARCH-shaped volatilities alone, a weekly filtered
// history and logistic recalibrations; this plain mean of two answers that
// err in different markets scored as well as the fitted ones and stays
// calibrated without a fitted parameter. The 0.94 and the 20-return runs
// are the usual daily decay and the tool's HV20, not tuned. The spread
// model takes the volatility of horizon_sigma; the history it takes is
// matched to the horizon: a window longer than the trading days (whole
// weeks, rounded up) counts as touched only at a move larger by the root of
// its length over the trading days, as a random walk's moves grow.
double touch_estimate(double spread_model_touch, double history_touch);

// What the daily series gives: the close at the store's last index, its
// date, the sample standard deviations of the last 20 and 60 daily log
// returns (fewer when there are fewer; none below 2 returns), the
// volatility forecast, and the days themselves from the store's first valid
// record for the history of horizons shorter than a week.
struct DailyFigures {
    double close = 0;
    std::chrono::year_month_day close_date;
    std::optional<double> sigma20, sigma60;
    std::optional<VolatilityForecast> forecast;
    std::optional<double> range_sigma;  // range_volatility of the days
    std::vector<Bar> days;
};

// From the daily store as the panel's start-up loads it. The store must hold
// a last record with a close above 0 dated on the calendar; otherwise raises
// marketdata::DataError naming the file at fault.
DailyFigures daily_figures(const marketdata::PriceStore& daily);

// One of the panel's strikes, as its band row shows it.
struct Strike {
    std::string band;  // the band's caption, "15%上"
    std::int64_t price = 0;
    bool call = true;  // a call above the close, reached from below; a put below it
};

// One strike against one SQ day. Figures are probabilities from 0 to 1;
// none where they cannot be computed.
struct StrikeOdds {
    std::string band;  // the band's caption, "15%上"
    std::int64_t strike = 0;
    bool call = true;
    std::optional<double> touch, settle_beyond;                  // the model
    std::optional<double> history_touch, history_settle_beyond;  // the history
    int history_windows = 0;
    std::optional<double> estimate;  // the touch, from the forecast and the history: none without both
};

struct PriceRange {
    double low, high;
    bool operator==(const PriceRange&) const = default;
};

// An SQ day the odds look ahead to, and the trading days after the close up
// to and including it.
struct Horizon {
    std::chrono::year_month_day date;
    int trading_days = 0;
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
    std::optional<double> hv20, hv60;                      // percent a year
    std::array<SqOdds, 3> sq;                              // the contract months' SQ days
    std::array<SqOdds, sqcalendar::kWeeklySqDays> weekly;  // the next weekly SQ days
};

// The report of the panel's six strikes `strikes` from the daily figures,
// the weekly store as the panel's start-up loads it (split-adjusted), the
// contract months' SQ days and the weekly ones.
RiskReport risk_report(const DailyFigures& daily, const marketdata::PriceStore& weekly,
                       const std::array<Strike, 6>& strikes, const std::array<Horizon, 3>& sq_days,
                       const std::array<Horizon, sqcalendar::kWeeklySqDays>& weekly_sq_days);

// The same from the daily store as the panel's start-up loads it, the
// trading days counted on `calendar`; with the errors of daily_figures and
// of the holiday list.
RiskReport risk_report(
    const marketdata::PriceStore& daily, const marketdata::PriceStore& weekly,
    const std::array<Strike, 6>& strikes, const std::array<std::chrono::year_month_day, 3>& sq_days,
    const std::array<std::chrono::year_month_day, sqcalendar::kWeeklySqDays>& weekly_sq_days,
    const calendar::TradingCalendar& calendar);

}  // namespace odds
