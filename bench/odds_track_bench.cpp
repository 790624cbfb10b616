// The track record of the odds over 4,600 trading days (about 18 years),
// every fifth day replayed and scored, as option225-odds-track does after
// reading its files. The days are generated in memory at start.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "bench/counted.h"
#include "oddstrack/track.h"

namespace {

using namespace std::chrono;

// Weekdays from 1988-01-04 on, a seeded random walk with a daily sigma of
// 1.2 %, the high and low a little beyond the open and close.
std::vector<history::DailyBar> generated_days(int count) {
    std::mt19937_64 random(20261213);
    std::normal_distribution<double> move(0, 0.012);
    std::vector<history::DailyBar> bars;
    double close = 20000;
    for (sys_days day{1988y / 1 / 4}; static_cast<int>(bars.size()) < count; day += days{1}) {
        if (weekday{day} == Saturday || weekday{day} == Sunday) continue;
        const double open = close;
        close = open * std::exp(move(random));
        const auto high = static_cast<float>(std::max(open, close) * 1.003);
        const auto low = static_cast<float>(std::min(open, close) * 0.997);
        bars.push_back(
            {year_month_day{day}, static_cast<float>(open), high, low, static_cast<float>(close), 0});
    }
    return bars;
}

void BM_OddsTrack4600Days(benchmark::State& state) {
    const std::vector<history::DailyBar> days = generated_days(4600);
    for (auto _ : state) {
        const bench::Counted counted;
        benchmark::DoNotOptimize(oddstrack::score(oddstrack::replay(days, 5)));
    }
}
BENCHMARK(BM_OddsTrack4600Days)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
