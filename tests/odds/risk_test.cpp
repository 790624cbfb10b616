#include "odds/risk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "marketdata/data_writer.h"
#include "panel/option_panel.h"
#include "startup/close_texts.h"
#include "startup/startup_odds.h"
#include "strikes/bands.h"
#include "tests/support/error_message.h"
#include "tests/support/temp_folder.h"
#include "texttool/risk_text.h"

namespace {

using namespace odds;
using namespace std::chrono;
using marketdata::PriceStore;
namespace fs = std::filesystem;

const fs::path kSample = OPTION225_SAMPLE_FOLDER;
const double kLn2 = std::log(2.0);

// Figures computed through logarithms and roots agree with the hand-worked
// expression to a few units in the last place, not bit for bit.
void expect_close(std::optional<double> actual, double expected, const std::string& what) {
    ASSERT_TRUE(actual.has_value()) << what;
    EXPECT_NEAR(*actual, expected, std::fabs(expected) * 1e-14) << what;
}

// A daily store as load_daily_series leaves it: records 1 to n with these
// closes, the last dated `last_date`.
PriceStore daily_store(const std::vector<float>& closes, year_month_day last_date = 2024y / March / 1d) {
    PriceStore store;
    store.data_folder = "/data/";
    store.period_kind = marketdata::kDaily;
    store.security_code = marketdata::kNikkei225Code;
    const int n = static_cast<int>(closes.size());
    for (int i = 1; i <= n; ++i) {
        store.open[i] = store.high[i] = store.low[i] = store.close[i] =
            closes[static_cast<std::size_t>(i - 1)];
        store.date_number[i] = marketdata::date_number(last_date);
        store.yymmdd[i] = static_cast<float>(marketdata::date_number(last_date) % 1000000);
    }
    store.last_index = static_cast<float>(n);
    store.first_valid_index = 1;
    return store;
}

// Closes from `first` on, each the double or the half of the one before:
// daily returns of +ln 2 and -ln 2 in turn, `count` of them.
std::vector<float> alternating(float first, int count) {
    std::vector<float> closes = {first};
    for (int i = 0; i < count; ++i) closes.push_back(closes.back() == first ? first * 2 : first);
    return closes;
}

struct Week {
    float high, low, close;
};

// A weekly store as load_weekly_indicators leaves it, split-adjusted.
PriceStore weekly_store(const std::vector<Week>& weeks) {
    PriceStore store;
    const int n = static_cast<int>(weeks.size());
    for (int i = 1; i <= n; ++i) {
        const Week& w = weeks[static_cast<std::size_t>(i - 1)];
        store.adjusted_high[i] = w.high;
        store.adjusted_low[i] = w.low;
        store.adjusted_close[i] = w.close;
    }
    store.last_index = static_cast<float>(n);
    store.first_valid_index = 1;
    return store;
}

// The calendar of a data folder whose `holidays` holds `content`.
calendar::TradingCalendar holidays(const std::string& content) {
    const testsupport::TempFolder folder;
    marketdata::write_file(folder.path / "holidays", content);
    return calendar::read_holidays(folder.prefix());
}

// The panel's strikes for the latest close of `daily`.
std::array<Strike, 6> strikes_of(const PriceStore& daily) {
    return startup::odds_strikes(startup::latest_close_bands(daily));
}

TEST(NormalCdf, KnownPoints) {
    const std::pair<double, double> points[] = {
        {-1, 0.158655253931457051},   {1, 0.841344746068542949},     {-2, 0.0227501319481792072},
        {-3, 0.00134989803163009453}, {-1.95996398454005423, 0.025},
    };
    for (const auto& [x, phi] : points) expect_close(normal_cdf(x), phi, "Phi(" + std::to_string(x) + ")");
    expect_close(2 * normal_cdf(-1), 0.317310507862914103, "2 Phi(-1)");
    EXPECT_EQ(normal_cdf(0), 0.5);
    EXPECT_EQ(normal_cdf(-std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(normal_cdf(std::numeric_limits<double>::infinity()), 1);
}

TEST(Volatility, SampleDeviationOfTheLast20And60DailyReturns) {
    struct Case {
        const char* name;
        std::vector<float> closes;
        std::optional<double> sigma20, sigma60;
    };
    // Returns of 0, +3a, then +-a: alternating returns alone cannot tell 19
    // from 20 of them, nor 59 from 60 (n/(n-1) a^2 for an even n is
    // (n+2)/(n+1) a^2 for the odd n+1).
    std::vector<float> flat_jump_then_19 = alternating(100, 19);
    flat_jump_then_19.insert(flat_jump_then_19.begin(), {12.5f, 12.5f});
    std::vector<float> flat_jump_then_59 = alternating(400, 59);
    flat_jump_then_59.insert(flat_jump_then_59.begin(), {50, 50});
    std::vector<float> jump_then_19_flat(22, 200);
    jump_then_19_flat[0] = jump_then_19_flat[1] = 100;
    std::vector<float> with_gaps = {100, 200, -5, 100, 200, 100};
    const Case cases[] = {
        {"constant", std::vector<float>(30, 25000), 0.0, 0.0},
        // 30 returns of +-a: the last 20 and all 30 have mean 0.
        {"alternating", alternating(100, 30), kLn2 * std::sqrt(20.0 / 19), kLn2 * std::sqrt(30.0 / 29)},
        // +a, -a, +a: mean a/3, squares 24a^2/9 over n - 1 = 2.
        {"three returns", alternating(100, 3), kLn2 * 2 / std::sqrt(3.0), kLn2 * 2 / std::sqrt(3.0)},
        // 21 returns. The last 20: mean a/5, squares 680a^2/25 over 19; all
        // 21: mean 4a/21, squares 12012a^2/441 over 20.
        {"flat, jump, then 19", flat_jump_then_19, kLn2 * std::sqrt(680.0 / 25 / 19),
         kLn2 * std::sqrt(12012.0 / 441 / 20)},
        // 61 returns. The last 60: mean a/15, squares 15240a^2/225 over 59.
        {"flat, jump, then 59", flat_jump_then_59, kLn2 * std::sqrt(20.0 / 19),
         kLn2 * std::sqrt(15240.0 / 225 / 59)},
        // Returns of 0, +a, then 19 of 0: the last 20 hold the jump, the
        // last 19 not. The last 20: mean a/20, squares 19a^2/20 over 19; all
        // 21: mean a/21, squares 20a^2/21 over 20.
        {"flat, jump, then 19 flat", jump_then_19_flat, kLn2 / std::sqrt(20.0), kLn2 / std::sqrt(21.0)},
        // The pairs with the close of -5 are left out: +a, +a, -a remain.
        {"close at or below 0", with_gaps, kLn2 * 2 / std::sqrt(3.0), kLn2 * 2 / std::sqrt(3.0)},
        {"one return", {100, 200}, std::nullopt, std::nullopt},
        {"one record", {100}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const DailyFigures figures = daily_figures(daily_store(c.closes));
        EXPECT_EQ(figures.close, c.closes.back()) << c.name;
        EXPECT_EQ(figures.close_date, 2024y / March / 1d) << c.name;
        for (const auto& [actual, expected, window] :
             {std::tuple{figures.sigma20, c.sigma20, "20"}, std::tuple{figures.sigma60, c.sigma60, "60"}}) {
            if (expected)
                expect_close(actual, *expected, std::string(c.name) + " sigma" + window);
            else
                EXPECT_EQ(actual, std::nullopt) << c.name << " sigma" << window;
        }
    }
    // The panel's strikes for the latest close.
    std::array<std::int64_t, 6> prices{};
    const std::array<Strike, 6> strikes = strikes_of(daily_store({10000}));
    for (std::size_t b = 0; b < strikes.size(); ++b) prices[b] = strikes[b].price;
    EXPECT_EQ(prices, (std::array<std::int64_t, 6>{11500, 11250, 10750, 9250, 8750, 8000}));
    // 245 trading days a year, in percent.
    expect_close(annualised_percent(0.01), std::sqrt(245.0), "HV of 1 % a day");
}

TEST(Volatility, ALatestCloseTheOddsCannotStartFromIsAnError) {
    PriceStore no_record = daily_store({});
    EXPECT_EQ(testsupport::error_message_of([&] { daily_figures(no_record); }),
              "/data/d/1/d1004: 日足のレコードが 1 件もありません");
    EXPECT_EQ(testsupport::error_message_of([&] {
                  daily_figures(daily_store({27000, 0}));
              }),
              "/data/d/1/d1004: レコード 2 の終値が 0 以下で、確率を計算できません");
    PriceStore off_calendar = daily_store({27000, 27100});
    off_calendar.date_number[2] = 20240230;
    off_calendar.yymmdd[2] = 240230;
    EXPECT_EQ(testsupport::error_message_of([&] { daily_figures(off_calendar); }),
              "/data/date.day: 2 番目の日付 240230 は暦にない日付です");
}

// Weeks whose every window can be read off: with closes of 100 and 87.5 the
// levels of the 10 % bands (x 1.125 and x 0.875) and of the 20 % band below
// (x 0.8) land exactly on highs, lows and closes. Week 5 has a low of 0,
// week 8 a close of 0 under a high and a low above it.
const std::vector<Week> kWeeks = {
    {100, 100, 100}, {112.5, 95, 100}, {100, 80, 87.5}, {98.5, 87.5, 98.4375},
    {101, 0, 100},   {100, 99, 99},    {100, 100, 100}, {100, 99, 0},
};

// From a close of 10000 on Friday 2024-03-01: the strikes 11500, 11250,
// 10750, 9250, 8750 and 8000; the SQ days 0, 5 and 6 trading days ahead,
// and as weekly SQ days the same and one 1 trading day ahead.
RiskReport report_of(const std::vector<float>& closes, const std::vector<Week>& weeks) {
    const PriceStore daily = daily_store(closes);
    return risk_report(daily, weekly_store(weeks), strikes_of(daily),
                       {2024y / 3 / 1, 2024y / 3 / 8, 2024y / 3 / 11},
                       {2024y / 3 / 1, 2024y / 3 / 4, 2024y / 3 / 8, 2024y / 3 / 11}, holidays(""));
}

TEST(RiskReport, HistoryCountsTouchesAndSettlesOverEveryPricedWindow) {
    const RiskReport report = report_of(alternating(10000, 40), kWeeks);
    struct Expected {
        int windows;
        std::array<double, 6> touch, settle;
    };
    // One week: windows from weeks 1, 2, 3 and 6; those from 4 and 5 hold
    // week 5, the one from 7 week 8. 11250 is touched from 1 (112.5 = 100 x 1.125) and from 3
    // (87.5 x 1.125 = 98.4375), where it also settles; 8000 is touched from
    // 2 at 80 = 100 x 0.8, 8750 settles from 2 at 87.5.
    const Expected one_week{4, {0, 0.5, 0.5, 0.25, 0.25, 0.25}, {0, 0.25, 0.25, 0.25, 0.25, 0}};
    // Two weeks: windows from 1 and 2 only. The highest high and lowest low
    // of both weeks count; the close of the second.
    const Expected two_weeks{2, {0, 0.5, 0.5, 1, 1, 1}, {0, 0, 0, 0.5, 0.5, 0}};
    for (const auto& [q, expected] :
         {std::pair{std::size_t{1}, one_week}, std::pair{std::size_t{2}, two_weeks}}) {
        const SqOdds& sq = report.sq[q];
        for (std::size_t b = 0; b < 6; ++b) {
            const StrikeOdds& odds = sq.strikes[b];
            EXPECT_EQ(odds.history_windows, expected.windows) << q << " " << b;
            EXPECT_EQ(odds.history_touch, expected.touch[b]) << q << " " << b;
            EXPECT_EQ(odds.history_settle_beyond, expected.settle[b]) << q << " " << b;
        }
    }
    EXPECT_EQ(report.sq[1].weeks, 1);
    EXPECT_EQ(report.sq[2].weeks, 2);  // 6 trading days are two weeks
    // No trading day left: no window and no move to model.
    EXPECT_EQ(report.sq[0].trading_days, 0);
    EXPECT_EQ(report.sq[0].weeks, 0);
    for (const StrikeOdds& odds : report.sq[0].strikes) {
        EXPECT_EQ(odds.history_windows, 0);
        EXPECT_EQ(odds.history_touch, std::nullopt);
        EXPECT_EQ(odds.touch, std::nullopt);
        EXPECT_EQ(odds.settle_beyond, std::nullopt);
    }
    EXPECT_EQ(report.sq[0].one_sigma, (PriceRange{10000, 10000}));
}

TEST(RiskReport, WeeklySqDaysWithinAWeekCountWindowsOfWholeTradingDays) {
    const RiskReport report = report_of(alternating(10000, 40), kWeeks);
    // A day ahead: the 40 one-day windows of the daily closes, which double
    // or halve each day. From 10000 every call's strike is passed, from
    // 20000 every put's: half the windows each.
    const SqOdds& one_day = report.weekly[1];
    EXPECT_EQ(one_day.trading_days, 1);
    EXPECT_EQ(one_day.weeks, 1);
    for (const StrikeOdds& odds : one_day.strikes) {
        EXPECT_EQ(odds.history_windows, 40) << odds.band;
        EXPECT_EQ(odds.history_touch, 0.5) << odds.band;
        EXPECT_EQ(odds.history_settle_beyond, 0.5) << odds.band;
        EXPECT_TRUE(odds.estimate) << odds.band;
    }
    // From a week on the weekly SQ days count weeks as the contract months
    // do: the same day gives the same odds.
    const auto figures = [](const SqOdds& sq) {
        std::vector<std::tuple<std::optional<double>, std::optional<double>, std::optional<double>, int,
                               std::optional<double>>>
            all;
        for (const StrikeOdds& odds : sq.strikes)
            all.emplace_back(odds.touch, odds.history_touch, odds.history_settle_beyond, odds.history_windows,
                             odds.estimate);
        return all;
    };
    for (const auto& [weekly, monthly] : {std::pair{0, 0}, std::pair{2, 1}, std::pair{3, 2}}) {
        const SqOdds &w = report.weekly[static_cast<std::size_t>(weekly)],
                     &m = report.sq[static_cast<std::size_t>(monthly)];
        EXPECT_EQ(std::tie(w.date, w.trading_days, w.weeks), std::tie(m.date, m.trading_days, m.weeks));
        EXPECT_EQ(figures(w), figures(m)) << weekly;
    }
}

TEST(RiskReport, ModelFromTheTwentyDayVolatility) {
    const RiskReport report = report_of(alternating(10000, 40), kWeeks);
    const double sigma = kLn2 * std::sqrt(20.0 / 19);
    expect_close(report.hv20, sigma * std::sqrt(245.0) * 100, "hv20");
    expect_close(report.hv60, kLn2 * std::sqrt(40.0 / 39) * std::sqrt(245.0) * 100, "hv60");
    EXPECT_EQ(report.close, 10000);
    EXPECT_EQ(report.close_date, 2024y / 3 / 1);
    const std::array<const char*, 6> captions = {"15%上", "10%上", "7%上", "7%下", "10%下", "20%下"};
    const std::array<std::int64_t, 6> strikes = {11500, 11250, 10750, 9250, 8750, 8000};
    for (std::size_t q = 1; q < 3; ++q) {
        const SqOdds& sq = report.sq[q];
        const double s = sigma * std::sqrt(q == 1 ? 5.0 : 6.0);
        ASSERT_TRUE(sq.one_sigma && sq.two_sigma);
        expect_close(sq.one_sigma->low, 10000 * std::exp(-s), "1 sigma low");
        expect_close(sq.one_sigma->high, 10000 * std::exp(s), "1 sigma high");
        expect_close(sq.two_sigma->low, 10000 * std::exp(-2 * s), "2 sigma low");
        expect_close(sq.two_sigma->high, 10000 * std::exp(2 * s), "2 sigma high");
        for (std::size_t b = 0; b < 6; ++b) {
            const StrikeOdds& odds = sq.strikes[b];
            EXPECT_EQ(odds.band, captions[b]);
            EXPECT_EQ(odds.strike, strikes[b]);
            EXPECT_EQ(odds.call, b < 3);
            // Beyond the strike by |ln k| in units of s: Phi(-z) = erfc(z / root 2) / 2.
            const double z = std::fabs(std::log(static_cast<double>(strikes[b]) / 10000)) / s;
            expect_close(odds.settle_beyond, std::erfc(z / std::sqrt(2.0)) / 2, "settle");
            expect_close(odds.touch, std::erfc(z / std::sqrt(2.0)), "touch");
            EXPECT_EQ(*odds.touch, 2 * *odds.settle_beyond);
        }
    }
}

TEST(RiskReport, ConstantSeriesHasNoMoveToModelAndNothingTouched) {
    const RiskReport report =
        report_of(std::vector<float>(30, 10000), std::vector<Week>(20, Week{100, 100, 100}));
    EXPECT_EQ(report.hv20, 0.0);
    EXPECT_EQ(report.hv60, 0.0);
    for (std::size_t q = 1; q < 3; ++q) {
        EXPECT_EQ(report.sq[q].one_sigma, (PriceRange{10000, 10000}));
        EXPECT_EQ(report.sq[q].two_sigma, (PriceRange{10000, 10000}));
        for (const StrikeOdds& odds : report.sq[q].strikes) {
            EXPECT_EQ(odds.touch, std::nullopt);
            EXPECT_EQ(odds.settle_beyond, std::nullopt);
            EXPECT_EQ(odds.history_touch, 0.0);
            EXPECT_EQ(odds.history_settle_beyond, 0.0);
            EXPECT_EQ(odds.history_windows, 20 - report.sq[q].weeks);
        }
    }
}

TEST(RiskReport, NoVolatilityNoStrikeAboveZeroOrNoWeeksGiveNone) {
    // One daily return: no volatility, so no move and no model.
    RiskReport report = report_of({20000, 10000}, {});
    EXPECT_EQ(report.hv20, std::nullopt);
    EXPECT_EQ(report.sq[1].one_sigma, std::nullopt);
    EXPECT_EQ(report.sq[1].two_sigma, std::nullopt);
    for (const StrikeOdds& odds : report.sq[1].strikes) {
        EXPECT_EQ(odds.touch, std::nullopt);
        // No weekly record: no window.
        EXPECT_EQ(odds.history_windows, 0);
        EXPECT_EQ(odds.history_touch, std::nullopt);
        EXPECT_EQ(odds.history_settle_beyond, std::nullopt);
    }
    // A close of 0.4 has the strikes 0, 250, 250, -250, -250 and 0: only
    // those above 0 have figures.
    report = report_of(alternating(0.4f, 30), kWeeks);
    for (const StrikeOdds& odds : report.sq[1].strikes) {
        EXPECT_EQ(odds.touch.has_value(), odds.strike > 0) << odds.band;
        EXPECT_EQ(odds.history_touch.has_value(), odds.strike > 0) << odds.band;
        EXPECT_EQ(odds.history_windows, odds.strike > 0 ? 4 : 0) << odds.band;
    }
}

// A zero-drift random walk of the log price with a steady daily sigma, in
// `steps` moves a day: 300 weeks of 5 days, the daily closes and the weekly
// highs, lows and closes.
struct Walk {
    std::vector<float> closes;
    std::vector<Week> weeks;
};

Walk random_walk(std::mt19937_64& random, double sigma, int steps) {
    std::normal_distribution<double> move(0, sigma / std::sqrt(static_cast<double>(steps)));
    Walk walk;
    double log_price = std::log(20000.0);
    for (int w = 0; w < 300; ++w) {
        Week week{0, std::numeric_limits<float>::max(), 0};
        for (int d = 0; d < 5; ++d) {
            for (int i = 0; i < steps; ++i) {
                log_price += move(random);
                const auto price = static_cast<float>(std::exp(log_price));
                week.high = std::max(week.high, price);
                week.low = std::min(week.low, price);
            }
            walk.closes.push_back(static_cast<float>(std::exp(log_price)));
        }
        week.close = walk.closes.back();
        walk.weeks.push_back(week);
    }
    walk.closes.erase(walk.closes.begin(), walk.closes.end() - 300);
    return walk;
}

TEST(Estimate, SteadyRandomWalkAgreesWithTheReflectionFormula) {
    // Over 120 walks the estimate's error against the reflection formula at
    // the true sigma averages out to within three standard errors: the
    // estimate neither adds nor removes chance where the volatility stays
    // put. 32 moves a day keep the walk's touches near a continuous path's.
    constexpr double kSigma = 0.012;
    constexpr int kWalks = 120;
    const std::array<int, 3> days = {10, 25, 45};
    std::mt19937_64 random(20240301);
    std::array<std::vector<double>, 3> errors;
    for (int n = 0; n < kWalks; ++n) {
        const Walk walk = random_walk(random, kSigma, 32);
        const PriceStore daily = daily_store(walk.closes);
        const RiskReport report =
            risk_report(daily_figures(daily), weekly_store(walk.weeks), strikes_of(daily),
                        {Horizon{2024y / 3 / 15, days[0]}, Horizon{2024y / 4 / 12, days[1]},
                         Horizon{2024y / 5 / 10, days[2]}},
                        {});
        for (std::size_t q = 0; q < 3; ++q) {
            double error = 0;
            for (const StrikeOdds& odds : report.sq[q].strikes) {
                ASSERT_TRUE(odds.estimate) << n;
                const double k = static_cast<double>(odds.strike) / report.close;
                error += *odds.estimate - reflection_touch(k, kSigma * std::sqrt(days[q]));
            }
            errors[q].push_back(error / 6);
        }
    }
    for (std::size_t q = 0; q < 3; ++q) {
        double sum = 0, squares = 0;
        for (const double e : errors[q]) sum += e;
        const double mean = sum / kWalks;
        for (const double e : errors[q]) squares += (e - mean) * (e - mean);
        const double standard_error = std::sqrt(squares / (kWalks - 1) / kWalks);
        EXPECT_LT(std::fabs(mean), 3 * standard_error) << days[q] << " days: mean error " << mean;
        EXPECT_LT(standard_error, 0.01) << days[q];
    }
}

TEST(Estimate, AJumpInVolatilityRaisesTheForecastAndItsDispersion) {
    // 279 returns of +-0.5 % and then 20 of +-2 %: the forecast follows the
    // new volatility by the weights of the decay; a steady series has no
    // dispersion, one that jumped has some.
    const double calm = std::log(1.005), busy = std::log(1.02);
    std::vector<double> returns;
    for (int i = 0; i < 299; ++i) returns.push_back((i % 2 ? -1 : 1) * (i < 279 ? calm : busy));
    const std::optional<VolatilityForecast> jumped = volatility_forecast(returns);
    ASSERT_TRUE(jumped);
    const double weight = std::pow(0.94, 20);
    expect_close(jumped->sigma, std::sqrt(weight * calm * calm + (1 - weight) * busy * busy), "sigma");
    EXPECT_GT(jumped->dispersion, 0.2);
    const std::vector<double> steady(returns.begin(), returns.begin() + 279);
    EXPECT_EQ(volatility_forecast(steady)->dispersion, 0);

    // The spread of volatilities adds chance far out and takes some near in.
    const VolatilityForecast sure{jumped->sigma, 0};
    EXPECT_EQ(spread_touch(0.8, sure, 20), reflection_touch(0.8, jumped->sigma * std::sqrt(20.0)));
    EXPECT_GT(spread_touch(0.8, *jumped, 20), spread_touch(0.8, sure, 20));
    EXPECT_LT(spread_touch(0.99, *jumped, 20), spread_touch(0.99, sure, 20));

    // The estimate is the mean of the spread model and the history matched
    // to the horizon. Closes alone have no ranges: the forecast's volatility.
    const RiskReport report = report_of(alternating(10000, 40), kWeeks);
    const DailyFigures daily = daily_figures(daily_store(alternating(10000, 40)));
    ASSERT_TRUE(daily.forecast);
    EXPECT_EQ(daily.range_sigma, std::nullopt);
    const std::array<double, 6> ks = {1.15, 1.125, 1.075, 0.925, 0.875, 0.8};
    // Five trading days, windows of one week: the history as it is.
    for (std::size_t b = 0; b < 6; ++b) {
        const StrikeOdds& odds = report.sq[1].strikes[b];
        ASSERT_TRUE(odds.estimate) << b;
        EXPECT_EQ(*odds.estimate, (spread_touch(ks[b], *daily.forecast, 5) + *odds.history_touch) / 2) << b;
    }
    // Six trading days, windows of two weeks (from weeks 1 and 2): a window
    // counts at moves the root of 10 / 6 larger. From 100 the calls need
    // 119.8, 116.4 and 109.8 (week 2 reached 112.5), the puts 90.4, 84.2
    // and 75.0 (weeks 3 and 4 fell to 80).
    const std::array<double, 6> matched = {0, 0, 0.5, 1, 1, 0};
    for (std::size_t b = 0; b < 6; ++b) {
        const StrikeOdds& odds = report.sq[2].strikes[b];
        ASSERT_TRUE(odds.estimate) << b;
        EXPECT_DOUBLE_EQ(*odds.estimate, (spread_touch(ks[b], *daily.forecast, 6) + matched[b]) / 2) << b;
    }
}

TEST(Estimate, ShortHorizonsLeanOnTheDaysRanges) {
    // Days whose high is e^0.02 times their low: a Parkinson variance of
    // 0.02^2 / (4 ln 2) each day. A day without a range is left out, and
    // fewer than 20 days with one give none.
    const double range = 0.02, parkinson = range / std::sqrt(4 * std::log(2.0));
    std::vector<Bar> days(25, Bar{100 * std::exp(range), 100, 100});
    days[3] = {100, 100, 100};
    expect_close(range_volatility(days), parkinson, "24 ranged days");
    days.resize(20);
    EXPECT_EQ(range_volatility(days), std::nullopt);
    // A day ahead: the geometric mean of the forecast's and the ranges'; from
    // 20 days the forecast's; between them in turn; without ranges the
    // forecast's.
    const double sigma = 0.015;
    expect_close(horizon_sigma(sigma, parkinson, 1), std::sqrt(sigma * parkinson), "1 day");
    for (const int days_ahead : {20, 45}) EXPECT_EQ(horizon_sigma(sigma, parkinson, days_ahead), sigma);
    EXPECT_LT(horizon_sigma(sigma, parkinson, 5), horizon_sigma(sigma, parkinson, 15));
    EXPECT_GT(horizon_sigma(sigma, parkinson, 5), std::sqrt(sigma * parkinson));
    EXPECT_EQ(horizon_sigma(sigma, std::nullopt, 1), sigma);
}

// The quadrature against a fine integral of the reflection chance over the
// lognormal spread of volatilities, whose mean is the forecast's.
TEST(Estimate, SpreadTouchIsTheReflectionChanceAveragedOverTheLognormal) {
    const auto integral = [](double k, double s, double u) {
        // Simpson's rule over z from -10 to 10 against the normal density.
        const int steps = 20000;
        const double h = 20.0 / steps;
        double sum = 0;
        for (int i = 0; i <= steps; ++i) {
            const double z = -10 + i * h;
            const double weight = i == 0 || i == steps ? 1 : i % 2 ? 4 : 2;
            sum += weight * std::exp(-z * z / 2) / std::sqrt(2 * M_PI) *
                   reflection_touch(k, s * std::exp(u * z - u * u / 2));
        }
        return sum * h / 3;
    };
    for (const double u : {0.25, 0.6})
        for (const double k : {0.95, 1.125}) {
            const VolatilityForecast forecast{0.012, u};
            EXPECT_NEAR(spread_touch(k, forecast, 20), integral(k, 0.012 * std::sqrt(20.0), u), 1e-3)
                << "k " << k << ", u " << u;
        }
}

TEST(RiskJson, KeysInOrderAndNullForNone) {
    const RiskReport report =
        report_of(std::vector<float>(30, 10000), std::vector<Week>(20, Week{100, 100, 100}));
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(texttool::render_risk_json(report));
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"close", "closeDate", "hv20", "hv60", "sq", "weekly"}));
    EXPECT_EQ(json["closeDate"], "2024/03/01");
    ASSERT_EQ(json["sq"].size(), 3u);
    const auto& sq = json["sq"][1];
    keys.clear();
    for (const auto& [key, value] : sq.items()) keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"date", "tradingDays", "weeks", "oneSigma", "twoSigma", "strikes"}));
    EXPECT_EQ(sq["date"], "2024/03/08");
    EXPECT_EQ(sq["tradingDays"], 5);
    EXPECT_EQ(sq["oneSigma"], nlohmann::ordered_json::array({10000.0, 10000.0}));
    ASSERT_EQ(sq["strikes"].size(), 6u);
    const auto& strike = sq["strikes"][3];
    keys.clear();
    for (const auto& [key, value] : strike.items()) keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"band", "strike", "side", "touch", "settleBeyond", "historyTouch",
                                        "historySettleBeyond", "historyWindows", "estimate"}));
    EXPECT_EQ(strike["band"], "7%下");
    EXPECT_EQ(strike["strike"], 9250);
    EXPECT_EQ(strike["side"], "put");
    EXPECT_EQ(strike["touch"], nullptr);
    EXPECT_EQ(strike["historyTouch"], 0.0);
    EXPECT_EQ(strike["historyWindows"], 19);
    EXPECT_EQ(strike["estimate"], nullptr);  // no move to forecast
}

// A copy of the sample working folder to break.
struct SampleCopy {
    testsupport::TempFolder folder;
    fs::path data = folder.path / "data";
    SampleCopy() { fs::copy(kSample, folder.path, fs::copy_options::recursive); }
};

TEST(LoadRiskReport, BrokenFolderGivesThePanelsMessage) {
    const std::vector<std::function<void(SampleCopy&)>> breaks = {
        [](SampleCopy& c) { fs::remove(c.folder.path / "driver"); },
        [](SampleCopy& c) { marketdata::write_file(c.data / "holidays", "1/1,4/31\n"); },
        [](SampleCopy& c) { marketdata::write_file(c.data / "date.day", "250917\n"); },
        [](SampleCopy& c) { fs::remove(marketdata::price_file(c.data, marketdata::kDaily, 1004)); },
        [](SampleCopy& c) {
            marketdata::write_file(marketdata::price_file(c.data, marketdata::kDaily, 1004),
                                   marketdata::encode_price_records({{3e38f, 3e38f, 3e38f, 3e38f, 1, 0}}));
        },
        // Two faults: the panel's, in the weekly file, is the one reported.
        [](SampleCopy& c) {
            marketdata::write_file(marketdata::price_file(c.data, marketdata::kDaily, 1004),
                                   marketdata::encode_price_records({{27000, 27010, 26990, 0, 1, 0}}));
            fs::remove(marketdata::price_file(c.data, marketdata::kWeekly, 1004));
        },
    };
    for (std::size_t i = 0; i < breaks.size(); ++i) {
        SampleCopy copy;
        breaks[i](copy);
        const std::string panel_message = testsupport::error_message_of([&] {
            PriceStore store;
            panel::run_startup(store, copy.folder.path, 2026y / December / 13d);
        });
        EXPECT_TRUE(panel_message.starts_with(copy.folder.prefix())) << i << ": " << panel_message;
        EXPECT_EQ(testsupport::error_message_of([&] {
                      PriceStore store;
                      startup::load_risk_report(store, copy.folder.path, 2026y / December / 13d);
                  }),
                  panel_message)
            << i;
    }
}

// The start-up reads `holidays` once: the odds and the old data notice are
// counted on the calendar it read, though the file is gone after the read.
TEST(StartupOdds, CountOnTheCalendarTheStartUpRead) {
    SampleCopy copy;
    PriceStore expected_store;
    const RiskReport expected =
        startup::load_risk_report(expected_store, copy.folder.path, 2026y / December / 13d);
    PriceStore store;
    const startup::StartupRead read = startup::read_startup(store, copy.folder.path, 2026y / December / 13d);
    fs::remove(copy.data / "holidays");
    const RiskReport report = startup::startup_odds(read, store);
    EXPECT_EQ(texttool::render_risk_json(report), texttool::render_risk_json(expected));
    // 2026/12/31 and 2027/1/1 closed on the way to the first SQ day.
    EXPECT_EQ(report.sq[0].trading_days, 18);
    // Five trading days after the close of Friday 12/25: 12/28, 12/29, 12/30, 1/4, 1/5.
    EXPECT_EQ(startup::old_data_notice(2026y / December / 25d, 2027y / January / 5d, read.calendar), "");
    EXPECT_EQ(startup::old_data_notice(2026y / December / 25d, 2027y / January / 6d, read.calendar),
              "（2026/12/25 までのデータです：最新ではありません）");
}

}  // namespace
