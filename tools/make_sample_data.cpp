// Writes the bundled sample working folder: a `driver` naming data/, and in
// data/ the daily and weekly date indexes, the daily and weekly price record
// files of the Nikkei 225 average (1004), the exchange holiday list and the
// marker that tells the programs these prices are the sample.
//
// The series is a seeded random walk pulled towards a path that climbs from
// about 27,000 in 2021 to about 40,000 from mid-2025, on the Japanese
// exchange's trading days (its calendar by rule), ending on Friday
// 2026-12-11; `holidays` lists that year's closures. The output is the same
// on every run and machine; another seed gives another walk of the same
// shape, for tests that want more than one folder.
//
//   make-sample-data [--seed N] OUTPUT_FOLDER

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <map>
#include <numbers>
#include <random>
#include <string_view>
#include <vector>

#include "exchangecalendar/exchange_calendar.h"
#include "marketdata/data_format.h"
#include "marketdata/data_writer.h"
#include "marketdata/sample_data.h"

namespace {

using namespace std::chrono;

struct Bar {
    year_month_day date;
    double open, high, low, close, volume;
};

// Standard normal numbers from the engine's raw 32-bit output, so that the
// series does not depend on the library's distribution code.
constexpr std::uint32_t kSampleSeed = 20261211u;

struct Normal {
    std::mt19937 engine;
    double uniform() { return (static_cast<double>(engine()) + 0.5) / 4294967296.0; }
    double operator()() {
        return std::sqrt(-2 * std::log(uniform())) * std::cos(2 * std::numbers::pi * uniform());
    }
};

double cents(double price) { return std::round(price * 100) / 100; }

// The level the walk is pulled towards: log-linear from 27,000 at the start
// of 2021 to 40,000 in mid-2025, then flat.
double target_level(sys_days day) {
    const double start = sys_days{2021y / 1 / 1}.time_since_epoch().count();
    const double top = sys_days{2025y / 7 / 1}.time_since_epoch().count();
    const double t = std::clamp((day.time_since_epoch().count() - start) / (top - start), 0.0, 1.0);
    return 27000 * std::exp(t * std::log(40000.0 / 27000.0));
}

std::vector<Bar> daily_bars(std::uint32_t seed) {
    Normal normal{std::mt19937{seed}};
    std::vector<Bar> bars;
    double close = 26500;
    for (sys_days day = sys_days{2020y / 12 / 1}; day <= sys_days{2026y / 12 / 11}; day += days{1}) {
        if (!exchangecalendar::is_trading_day(day)) continue;
        const double pull = 0.03 * std::log(target_level(day) / close);
        const double open = cents(close * std::exp(0.002 * normal()));
        const double next_close = cents(close * std::exp(pull + 0.009 * normal()));
        const double high = cents(std::max(open, next_close) * (1 + std::fabs(0.004 * normal())));
        const double low = cents(std::min(open, next_close) * (1 - std::fabs(0.004 * normal())));
        const double volume = std::round(1.1e6 * std::exp(0.25 * normal())) * 1000;
        bars.push_back({year_month_day{day}, open, high, low, next_close, volume});
        close = next_close;
    }
    return bars;
}

// Monday-to-Friday weeks, each dated by its last trading day.
std::vector<Bar> weekly_bars(const std::vector<Bar>& days_) {
    std::vector<Bar> weeks;
    std::int64_t current_week = -1;
    for (const Bar& d : days_) {
        const sys_days day{d.date};
        const std::int64_t week = marketdata::week_number(day);
        if (week != current_week) {
            weeks.push_back(d);
            current_week = week;
            continue;
        }
        Bar& w = weeks.back();
        w.date = d.date;
        w.high = std::max(w.high, d.high);
        w.low = std::min(w.low, d.low);
        w.close = d.close;
        w.volume += d.volume;
    }
    return weeks;
}

void write_series(const std::filesystem::path& data, const std::vector<Bar>& bars,
                  marketdata::PeriodKind period_kind) {
    std::vector<marketdata::PriceRecord> records;
    std::vector<std::int32_t> dates;
    for (auto it = bars.end() - 300; it != bars.end(); ++it) {
        records.push_back({static_cast<float>(it->open), static_cast<float>(it->high),
                           static_cast<float>(it->low), static_cast<float>(it->close), it->volume, 0});
        dates.push_back(marketdata::yymmdd(it->date));
    }
    marketdata::write_file(data / marketdata::date_index_name(period_kind),
                           marketdata::encode_date_index(dates));
    marketdata::write_file(marketdata::price_file(data, period_kind, 1004),
                           marketdata::encode_price_records(records));
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    std::uint32_t seed = kSampleSeed;
    const auto read_seed = [&](std::string_view text) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
        return error == std::errc() && end == text.data() + text.size();
    };
    const bool understood = arguments.size() == 1 ||
                            (arguments.size() == 3 && arguments[0] == "--seed" && read_seed(arguments[1]));
    if (!understood) {
        std::cerr << "usage: make-sample-data [--seed N] OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path root = arguments.back();
    const std::filesystem::path data = root / "data";
    const std::vector<Bar> days_ = daily_bars(seed);
    write_series(data, days_, marketdata::kDaily);
    write_series(data, weekly_bars(days_), marketdata::kWeekly);
    marketdata::write_file(data / marketdata::kHolidaysName,
                           exchangecalendar::holidays_file_text(days_.back().date.year()));
    marketdata::write_file(data / marketdata::kSampleMarkerName, marketdata::kSampleMarkerText);
    marketdata::write_file(root / marketdata::kDriverName, "data/\n");
    return 0;
}
