#include "odds/risk.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "marketdata/data_file.h"
#include "numbers/portable_math.h"

namespace odds {

namespace {

namespace chrono = std::chrono;
using marketdata::PriceStore;
using marketdata::to_index;

// Trading days a year: the annualising factor of the volatility is its root.
constexpr double kTradingDaysPerYear = 245;
constexpr std::size_t kShortReturns = 20;
constexpr std::size_t kLongReturns = 60;
// The daily decay of the exponentially weighted variance.
constexpr double kDecay = 0.94;

// The sample standard deviation (divided by n - 1) of the values; none
// below 2 values.
std::optional<double> sample_deviation(std::span<const double> values) {
    const std::size_t n = values.size();
    if (n < 2) return std::nullopt;
    double sum = 0;
    for (const double value : values) sum += value;
    const double mean = sum / static_cast<double>(n);
    double squares = 0;
    for (const double value : values) squares += (value - mean) * (value - mean);
    return std::sqrt(squares / static_cast<double>(n - 1));
}

// The same of the last `count` values, of all when there are fewer.
std::optional<double> sample_deviation(const std::vector<double>& values, std::size_t count) {
    return sample_deviation(std::span(values).last(std::min(count, values.size())));
}

// The nodes and weights of 7-point Gauss-Hermite quadrature for a standard
// normal variable: the weighted sum of f at the nodes is E f(Z) for every
// polynomial f up to degree 13.
constexpr std::array<std::pair<double, double>, 7> kNormalNodes = {{
    {-3.7504397177257425, 0.00054826885597221842},
    {-2.3667594107345415, 0.030757123967586499},
    {-1.1544053947399682, 0.24012317860501272},
    {0, 0.45714285714285714},
    {1.1544053947399682, 0.24012317860501272},
    {2.3667594107345415, 0.030757123967586499},
    {3.7504397177257425, 0.00054826885597221842},
}};

// One history window: the close of its start bar and what the bars after
// it reached.
struct Window {
    double start_close;
    double highest_high, lowest_low;
    double end_close;
};

// Every window of `length` bars after a start bar, oldest first. A window
// holding a high, low or close at or below 0, its start bar included, is
// no price history and is left out.
std::vector<Window> windows_of(const std::vector<Bar>& bars, int length) {
    std::vector<Window> windows;
    if (length < 1) return windows;
    // unpriced[i]: how many of the bars before bar i are no prices.
    std::vector<int> unpriced = {0};
    for (const Bar& bar : bars)
        unpriced.push_back(unpriced.back() + (bar.high > 0 && bar.low > 0 && bar.close > 0 ? 0 : 1));
    const auto w = static_cast<std::size_t>(length);
    for (std::size_t j = 0; j + w < bars.size(); ++j) {
        if (unpriced[j + w + 1] != unpriced[j]) continue;
        Window window{bars[j].close, bars[j + 1].high, bars[j + 1].low, bars[j + w].close};
        for (std::size_t i = j + 2; i <= j + w; ++i) {
            window.highest_high = std::max(window.highest_high, bars[i].high);
            window.lowest_low = std::min(window.lowest_low, bars[i].low);
        }
        windows.push_back(window);
    }
    return windows;
}

// The weekly store's split-adjusted bars from its first valid record.
std::vector<Bar> week_bars(const PriceStore& weekly) {
    std::vector<Bar> bars;
    for (int i = to_index(weekly.first_valid_index); i <= to_index(weekly.last_index); ++i)
        bars.push_back({weekly.adjusted_high[i], weekly.adjusted_low[i], weekly.adjusted_close[i]});
    return bars;
}

// How many of `windows` reached `k` times their start close: their high
// for a call, their low for a put.
int touches(const std::vector<Window>& windows, double k, bool call) {
    int touched = 0;
    for (const Window& window : windows) {
        const double level = window.start_close * k;
        touched += call ? window.highest_high >= level : window.lowest_low <= level;
    }
    return touched;
}

// The figures of one band's strike for a move of `s` (sigma times the root
// of the trading days; none without a volatility), the daily figures and the
// history windows, each `window_days` trading days long.
StrikeOdds strike_odds(const Strike& strike, const DailyFigures& daily, std::optional<double> s,
                       int trading_days, const std::vector<Window>& windows, int window_days) {
    StrikeOdds odds;
    odds.band = strike.band;
    odds.strike = strike.price;
    odds.call = strike.call;
    // A strike at or below 0 is no price the index can reach or pass.
    if (strike.price <= 0) return odds;
    const double k = static_cast<double>(strike.price) / daily.close;
    if (s && *s > 0) {
        odds.settle_beyond = normal_cdf(-std::fabs(numbers::portable_log(k)) / *s);
        odds.touch = 2 * *odds.settle_beyond;
    }
    if (windows.empty()) return odds;

    int settled = 0;
    for (const Window& window : windows) {
        const double level = window.start_close * k;
        settled += odds.call ? window.end_close >= level : window.end_close <= level;
    }
    const auto n = static_cast<double>(windows.size());
    odds.history_touch = touches(windows, k, odds.call) / n;
    odds.history_settle_beyond = settled / n;
    odds.history_windows = static_cast<int>(windows.size());
    const std::optional<VolatilityForecast>& forecast = daily.forecast;
    if (forecast && forecast->sigma > 0 && trading_days > 0) {
        const VolatilityForecast ahead{horizon_sigma(forecast->sigma, daily.range_sigma, trading_days),
                                       forecast->dispersion};
        const double matched_k =
            window_days == trading_days
                ? k
                : numbers::portable_exp(numbers::portable_log(k) *
                                        std::sqrt(static_cast<double>(window_days) / trading_days));
        odds.estimate =
            touch_estimate(spread_touch(k, ahead, trading_days), touches(windows, matched_k, odds.call) / n);
    }
    return odds;
}

}  // namespace

double normal_cdf(double x) { return 0.5 * numbers::portable_erfc(-x / std::sqrt(2.0)); }

double annualised_percent(double daily_sigma) { return daily_sigma * std::sqrt(kTradingDaysPerYear) * 100; }

std::optional<VolatilityForecast> volatility_forecast(const std::vector<double>& returns) {
    if (returns.size() < 2) return std::nullopt;
    const std::size_t seed = std::min(kShortReturns, returns.size());
    double variance = 0;
    for (std::size_t i = 0; i < seed; ++i) variance += returns[i] * returns[i];
    variance /= static_cast<double>(seed);
    for (std::size_t i = seed; i < returns.size(); ++i)
        variance = kDecay * variance + (1 - kDecay) * returns[i] * returns[i];

    // The logs of the 20-return deviations; a run without a move has none.
    std::vector<double> log_deviations;
    for (std::size_t end = kShortReturns; end <= returns.size(); ++end) {
        const std::optional<double> deviation =
            sample_deviation(std::span(returns).subspan(end - kShortReturns, kShortReturns));
        if (*deviation > 0) log_deviations.push_back(numbers::portable_log(*deviation));
    }
    const std::optional<double> spread = sample_deviation(log_deviations);
    const double sampling_variance = 1 / (2 * static_cast<double>(kShortReturns - 1));
    const double excess = spread ? *spread * *spread - sampling_variance : 0;
    return VolatilityForecast{std::sqrt(variance), excess > 0 ? std::sqrt(excess) : 0};
}

double reflection_touch(double k, double s) {
    return 2 * normal_cdf(-std::fabs(numbers::portable_log(k)) / s);
}

double spread_touch(double k, const VolatilityForecast& forecast, int trading_days) {
    const double s = forecast.sigma * std::sqrt(static_cast<double>(trading_days));
    const double u = forecast.dispersion;
    double touch = 0;
    for (const auto& [z, weight] : kNormalNodes)
        touch += weight * reflection_touch(k, s * numbers::portable_exp(u * z - u * u / 2));
    return touch;
}

std::optional<double> range_volatility(const std::vector<Bar>& days) {
    std::vector<double> variances;
    for (const Bar& day : days)
        if (day.low > 0 && day.high > day.low) {
            const double range = numbers::portable_log(day.high / day.low);
            variances.push_back(range * range / (4 * numbers::portable_log(2.0)));
        }
    if (variances.size() < kShortReturns) return std::nullopt;
    double variance = 0;
    for (std::size_t i = 0; i < kShortReturns; ++i) variance += variances[i];
    variance /= static_cast<double>(kShortReturns);
    for (std::size_t i = kShortReturns; i < variances.size(); ++i)
        variance = kDecay * variance + (1 - kDecay) * variances[i];
    return std::sqrt(variance);
}

double horizon_sigma(double forecast_sigma, std::optional<double> range_sigma, int trading_days) {
    const double run = static_cast<double>(kShortReturns);
    const double weight = std::clamp((run - trading_days) / (run - 1), 0.0, 1.0) / 2;
    if (!range_sigma || !(*range_sigma > 0) || weight == 0) return forecast_sigma;
    return forecast_sigma *
           numbers::portable_exp(weight * numbers::portable_log(*range_sigma / forecast_sigma));
}

double touch_estimate(double spread_model_touch, double history_touch) {
    return (spread_model_touch + history_touch) / 2;
}

DailyFigures daily_figures(const PriceStore& daily) {
    DailyFigures figures;
    const int last = to_index(daily.last_index);
    if (last < 1) marketdata::fail(marketdata::price_file_path(daily), "日足のレコードが 1 件もありません");
    figures.close = daily.close[last];
    if (!(figures.close > 0))
        marketdata::fail(marketdata::price_file_path(daily),
                         "レコード " + std::to_string(last) + " の終値が 0 以下で、確率を計算できません");
    figures.close_date = marketdata::calendar_date(daily, last);

    for (int t = to_index(daily.first_valid_index); t <= last; ++t)
        figures.days.push_back({daily.high[t], daily.low[t], daily.close[t]});
    std::vector<double> returns;
    for (int t = to_index(daily.first_valid_index) + 1; t <= last; ++t) {
        const double before = daily.close[t - 1], after = daily.close[t];
        if (before > 0 && after > 0) returns.push_back(numbers::portable_log(after / before));
    }
    figures.sigma20 = sample_deviation(returns, kShortReturns);
    figures.sigma60 = sample_deviation(returns, kLongReturns);
    figures.forecast = volatility_forecast(returns);
    figures.range_sigma = range_volatility(figures.days);
    return figures;
}

RiskReport risk_report(const PriceStore& daily_store, const PriceStore& weekly,
                       const std::array<Strike, 6>& strikes,
                       const std::array<chrono::year_month_day, 3>& sq_days,
                       const std::array<chrono::year_month_day, sqcalendar::kWeeklySqDays>& weekly_sq_days,
                       const calendar::TradingCalendar& calendar) {
    const DailyFigures daily = daily_figures(daily_store);
    const auto horizons = [&]<std::size_t N>(const std::array<chrono::year_month_day, N>& days) {
        const std::array<int, N> trading_days = sqcalendar::trading_days(daily.close_date, days, calendar);
        std::array<Horizon, N> result;
        for (std::size_t q = 0; q < N; ++q) result[q] = {days[q], trading_days[q]};
        return result;
    };
    return risk_report(daily, weekly, strikes, horizons(sq_days), horizons(weekly_sq_days));
}

RiskReport risk_report(const DailyFigures& daily, const PriceStore& weekly,
                       const std::array<Strike, 6>& strikes, const std::array<Horizon, 3>& sq_days,
                       const std::array<Horizon, sqcalendar::kWeeklySqDays>& weekly_sq_days) {
    RiskReport report;
    report.close = daily.close;
    report.close_date = daily.close_date;
    if (daily.sigma20) report.hv20 = annualised_percent(*daily.sigma20);
    if (daily.sigma60) report.hv60 = annualised_percent(*daily.sigma60);
    const std::vector<Bar> weeks = week_bars(weekly);
    const auto sq_odds = [&](const Horizon& horizon, bool days_within_a_week) {
        SqOdds odds;
        odds.date = horizon.date;
        odds.trading_days = horizon.trading_days;
        odds.weeks = (odds.trading_days + kTradingDaysPerWeek - 1) / kTradingDaysPerWeek;
        std::optional<double> s;
        if (daily.sigma20) {
            s = *daily.sigma20 * std::sqrt(static_cast<double>(odds.trading_days));
            odds.one_sigma =
                PriceRange{daily.close * numbers::portable_exp(-*s), daily.close * numbers::portable_exp(*s)};
            odds.two_sigma = PriceRange{daily.close * numbers::portable_exp(-2 * *s),
                                        daily.close * numbers::portable_exp(2 * *s)};
        }
        // The history counts windows of whole weeks, the trading days rounded
        // up; for a weekly SQ day less than a week ahead, windows of as many
        // whole trading days, each from a day's close over the days after
        // it. The contract months keep their weeks, as their odds always had.
        const bool by_days = days_within_a_week && odds.trading_days < kTradingDaysPerWeek;
        const std::vector<Window> windows =
            by_days ? windows_of(daily.days, odds.trading_days) : windows_of(weeks, odds.weeks);
        const int window_days = by_days ? odds.trading_days : odds.weeks * kTradingDaysPerWeek;
        for (std::size_t b = 0; b < strikes.size(); ++b)
            odds.strikes[b] = strike_odds(strikes[b], daily, s, odds.trading_days, windows, window_days);
        return odds;
    };
    for (std::size_t q = 0; q < sq_days.size(); ++q) report.sq[q] = sq_odds(sq_days[q], false);
    for (std::size_t q = 0; q < weekly_sq_days.size(); ++q)
        report.weekly[q] = sq_odds(weekly_sq_days[q], true);
    return report;
}

}  // namespace odds
