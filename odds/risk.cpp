#include "odds/risk.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "marketdata/data_file.h"
#include "marketdata/data_format.h"
#include "marketdata/numeric.h"

namespace odds {

const char* const kRiskNote =
    "理論値はHV20の値動きが上下に偏りなく続くとした場合の、過去値は週足で同じ週数のうちに同じ割合だけ動いた頻"
    "度の、"
    "権利行使価格に届く割合で、将来の予測ではありません。";

namespace {

namespace chrono = std::chrono;
using marketdata::format_pattern;
using marketdata::PriceStore;
using marketdata::to_index;

// Trading days a year: the annualising factor of the volatility is its root.
constexpr double kTradingDaysPerYear = 245;
constexpr std::size_t kShortReturns = 20;
constexpr std::size_t kLongReturns = 60;
constexpr int kTradingDaysPerWeek = 5;

// The sample standard deviation (divided by n - 1) of the last `count`
// values, of all when there are fewer; none below 2 values.
std::optional<double> sample_deviation(const std::vector<double>& values, std::size_t count) {
    const std::size_t n = std::min(count, values.size());
    if (n < 2) return std::nullopt;
    const auto first = values.end() - static_cast<std::ptrdiff_t>(n);
    double sum = 0;
    for (auto value = first; value != values.end(); ++value) sum += *value;
    const double mean = sum / static_cast<double>(n);
    double squares = 0;
    for (auto value = first; value != values.end(); ++value) squares += (*value - mean) * (*value - mean);
    return std::sqrt(squares / static_cast<double>(n - 1));
}

// One history window of the weekly series: the close of its start week and
// what the weeks after it reached.
struct WeekWindow {
    double start_close;
    double highest_high, lowest_low;
    double end_close;
};

// Every window of `weeks` weeks after a start week, oldest first. A window
// holding a high, low or close at or below 0, its start week included, is
// no price history and is left out.
std::vector<WeekWindow> week_windows(const PriceStore& weekly, int weeks) {
    std::vector<WeekWindow> windows;
    const int first = to_index(weekly.first_valid_index), last = to_index(weekly.last_index);
    if (weeks < 1 || first + weeks > last) return windows;
    struct Bar {
        double high, low, close;
    };
    std::vector<Bar> bars;
    // unpriced[i]: how many of the bars before bar i are no prices.
    std::vector<int> unpriced = {0};
    for (int i = first; i <= last; ++i) {
        bars.push_back({weekly.adjusted_high[i], weekly.adjusted_low[i], weekly.adjusted_close[i]});
        const Bar& bar = bars.back();
        unpriced.push_back(unpriced.back() + (bar.high > 0 && bar.low > 0 && bar.close > 0 ? 0 : 1));
    }
    const auto w = static_cast<std::size_t>(weeks);
    for (std::size_t j = 0; j + w < bars.size(); ++j) {
        if (unpriced[j + w + 1] != unpriced[j]) continue;
        WeekWindow window{bars[j].close, bars[j + 1].high, bars[j + 1].low, bars[j + w].close};
        for (std::size_t i = j + 2; i <= j + w; ++i) {
            window.highest_high = std::max(window.highest_high, bars[i].high);
            window.lowest_low = std::min(window.lowest_low, bars[i].low);
        }
        windows.push_back(window);
    }
    return windows;
}

// The figures of one band's strike for a move of `s` (sigma times the root
// of the trading days; none without a volatility) and the history windows.
StrikeOdds strike_odds(const Strike& strike, double close, std::optional<double> s,
                       const std::vector<WeekWindow>& windows) {
    StrikeOdds odds;
    odds.band = strike.band;
    odds.strike = strike.price;
    odds.call = strike.call;
    // A strike at or below 0 is no price the index can reach or pass.
    if (strike.price <= 0) return odds;
    const double k = static_cast<double>(strike.price) / close;
    if (s && *s > 0) {
        odds.settle_beyond = normal_cdf(-std::fabs(std::log(k)) / *s);
        odds.touch = 2 * *odds.settle_beyond;
    }
    if (windows.empty()) return odds;
    int touched = 0, settled = 0;
    for (const WeekWindow& window : windows) {
        const double level = window.start_close * k;
        if (odds.call) {
            touched += window.highest_high >= level;
            settled += window.end_close >= level;
        } else {
            touched += window.lowest_low <= level;
            settled += window.end_close <= level;
        }
    }
    const auto n = static_cast<double>(windows.size());
    odds.history_touch = touched / n;
    odds.history_settle_beyond = settled / n;
    odds.history_windows = static_cast<int>(windows.size());
    return odds;
}

}  // namespace

double normal_cdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

double annualised_percent(double daily_sigma) { return daily_sigma * std::sqrt(kTradingDaysPerYear) * 100; }

DailyFigures daily_figures(const PriceStore& daily) {
    DailyFigures figures;
    const int last = to_index(daily.last_index);
    if (last < 1) marketdata::fail(marketdata::price_file_path(daily), "日足のレコードが 1 件もありません");
    figures.close = daily.close[last];
    if (!(figures.close > 0))
        marketdata::fail(marketdata::price_file_path(daily),
                         "レコード " + std::to_string(last) + " の終値が 0 以下で、確率を計算できません");
    figures.close_date = marketdata::calendar_date(daily, last);

    std::vector<double> returns;
    for (int t = to_index(daily.first_valid_index) + 1; t <= last; ++t) {
        const double before = daily.close[t - 1], after = daily.close[t];
        if (before > 0 && after > 0) returns.push_back(std::log(after / before));
    }
    figures.sigma20 = sample_deviation(returns, kShortReturns);
    figures.sigma60 = sample_deviation(returns, kLongReturns);
    return figures;
}

RiskReport risk_report(const PriceStore& daily_store, const PriceStore& weekly,
                       const std::array<Strike, 6>& strikes,
                       const std::array<chrono::year_month_day, 3>& sq_days,
                       const sqcalendar::HolidayList& holidays) {
    const DailyFigures daily = daily_figures(daily_store);
    RiskReport report;
    report.close = daily.close;
    report.close_date = daily.close_date;
    if (daily.sigma20) report.hv20 = annualised_percent(*daily.sigma20);
    if (daily.sigma60) report.hv60 = annualised_percent(*daily.sigma60);
    const std::array<int, 3> days = sqcalendar::trading_days(daily.close_date, sq_days, holidays);
    for (std::size_t q = 0; q < sq_days.size(); ++q) {
        SqOdds& odds = report.sq[q];
        odds.date = sq_days[q];
        odds.trading_days = days[q];
        odds.weeks = (odds.trading_days + kTradingDaysPerWeek - 1) / kTradingDaysPerWeek;
        std::optional<double> s;
        if (daily.sigma20) {
            s = *daily.sigma20 * std::sqrt(static_cast<double>(odds.trading_days));
            odds.one_sigma = PriceRange{daily.close * std::exp(-*s), daily.close * std::exp(*s)};
            odds.two_sigma = PriceRange{daily.close * std::exp(-2 * *s), daily.close * std::exp(2 * *s)};
        }
        const std::vector<WeekWindow> windows = week_windows(weekly, odds.weeks);
        for (std::size_t b = 0; b < strikes.size(); ++b)
            odds.strikes[b] = strike_odds(strikes[b], daily.close, s, windows);
    }
    return report;
}

std::string percent_text(const std::optional<double>& probability) {
    return probability ? format_pattern(*probability * 100, "##0.0") + "%" : "－";
}

std::string volatility_text(const RiskReport& report) {
    const auto hv = [](const std::optional<double>& value) {
        return value ? format_pattern(*value, "##0.0") + "%" : "－";
    };
    return "HV20 " + hv(report.hv20) + "  HV60 " + hv(report.hv60);
}

}  // namespace odds
