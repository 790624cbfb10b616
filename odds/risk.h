// The seller's question: how likely the index is to reach each of the
// panel's strikes before each of its three SQ days, and to settle beyond it.
// Two answers side by side: a model (zero-drift log price with the recent
// daily volatility, the reflection principle) and the weekly history (how
// often a move of the same size happened within as many weeks).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "marketdata/price_store.h"
#include "sqcalendar/sq_calendar.h"

namespace odds {

// The three SQ days, as the panel's countdown lines name them.
inline constexpr std::array<const char*, 3> kSqCaptions = {"当限SQ", "翌限月SQ", "翌々限月SQ"};

// One sentence saying what the figures are, and that they are no forecast.
extern const char* const kRiskNote;

// The standard normal distribution function.
double normal_cdf(double x);

// Annualised volatility in percent of a daily standard deviation of log
// returns, over 245 trading days a year.
double annualised_percent(double daily_sigma);

// What the daily series gives: the close at the store's last index, its
// date and the sample standard deviations of the last 20 and 60 daily log
// returns (fewer when there are fewer; none below 2 returns).
struct DailyFigures {
    double close = 0;
    std::chrono::year_month_day close_date;
    std::optional<double> sigma20, sigma60;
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
    std::optional<double> history_touch, history_settle_beyond;  // the weekly history
    int history_windows = 0;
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

// The report of the panel's six strikes `strikes` from the daily store and
// the weekly store (split-adjusted) as the panel's start-up loads them, with
// the errors of daily_figures and of the holiday list.
RiskReport risk_report(const marketdata::PriceStore& daily, const marketdata::PriceStore& weekly,
                       const std::array<Strike, 6>& strikes,
                       const std::array<std::chrono::year_month_day, 3>& sq_days,
                       const sqcalendar::HolidayList& holidays);

// A probability in percent with one decimal, "12.3%"; "－" for none.
std::string percent_text(const std::optional<double>& probability);

// "HV20 18.3%  HV60 17.9%", "－" for a volatility that is none.
std::string volatility_text(const RiskReport& report);

}  // namespace odds
