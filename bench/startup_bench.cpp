// The start-up sequence from the files to the panel state, against merely
// reading the same files and against a copy whose date index runs on to
// 600 MiB, the weekly composite index and the odds of the strikes on their
// own. Run in a working folder whose `driver` names the data folder (the
// bundled sample/).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/counted.h"
#include "composite/composite_index.h"
#include "marketdata/data_file.h"
#include "marketdata/data_format.h"
#include "marketdata/price_store.h"
#include "odds/risk.h"
#include "panel/option_panel.h"
#include "startup/startup_odds.h"

namespace {

using namespace std::chrono_literals;

// The Sunday after the sample's newest close (Friday 2026-12-11): a fixed
// day, so that every run counts down to the same SQ days.
constexpr std::chrono::year_month_day kToday = 2026y / std::chrono::December / 13d;

std::filesystem::path working_folder() { return std::filesystem::current_path(); }

void run_startups(benchmark::State& state, const std::filesystem::path& folder) {
    for (auto _ : state) {
        const bench::Counted counted;
        // A fresh store each run, as each run of the program starts with one.
        marketdata::PriceStore store;
        try {
            benchmark::DoNotOptimize(panel::run_startup(store, folder, kToday));
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
    }
}

void BM_Startup(benchmark::State& state) { run_startups(state, working_folder()); }
BENCHMARK(BM_Startup);

// The working folder copied, with the daily date index running on after its
// 300 dates to 600 MiB of zero bytes, as a copy gone wrong leaves it (a
// sparse file: the copy costs no disk). Removed when the benchmark ends.
struct DamagedCopy {
    std::filesystem::path path;
    DamagedCopy() {
        std::string pattern = (std::filesystem::temp_directory_path() / "option225-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        path = pattern;
        std::filesystem::copy(working_folder(), path, std::filesystem::copy_options::recursive);
        marketdata::PriceStore store;
        marketdata::read_data_folder(store, path);
        std::filesystem::resize_file(store.data_folder + "date.day", std::uintmax_t{600} << 20);
    }
    ~DamagedCopy() { std::filesystem::remove_all(path); }
    DamagedCopy(const DamagedCopy&) = delete;
    DamagedCopy& operator=(const DamagedCopy&) = delete;
};

// The start-up reads the 300 dates it needs and nothing after them, so it
// should cost what it costs on the sample.
void BM_StartupWith600MiBDateIndex(benchmark::State& state) {
    try {
        const DamagedCopy folder;
        run_startups(state, folder.path);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(BM_StartupWith600MiBDateIndex);

// The start-up opens five files, each once: `driver`, `holidays`, `date.day`
// and the daily and weekly price record files of 1004 (d/1/d1004, w/1/w1004).
// This reads those same five, whole, and nothing else: the floor the start-up
// is compared against.
void BM_ReadFiles(benchmark::State& state) {
    marketdata::PriceStore store;
    try {
        marketdata::read_data_folder(store, working_folder());
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    const std::vector<std::string> paths = {
        (working_folder() / marketdata::kDriverName).string(),
        store.data_folder + marketdata::kHolidaysName,
        store.data_folder + "date.day",
        store.data_folder + "d/1/d1004",
        store.data_folder + "w/1/w1004",
    };
    for (auto _ : state) {
        const bench::Counted counted;
        for (const std::string& path : paths) benchmark::DoNotOptimize(marketdata::read_whole_file(path));
    }
}
BENCHMARK(BM_ReadFiles);

// The component and scoring stages over the 300 weekly records of 1004,
// split-adjusted as the start-up leaves them. The store is loaded once.
void BM_CompositeIndex300Weeks(benchmark::State& state) {
    marketdata::PriceStore store;
    try {
        marketdata::read_data_folder(store, working_folder());
        store.period_kind = marketdata::kWeekly;
        store.security_code = marketdata::kNikkei225Code;
        marketdata::load_price_series(store);
        marketdata::adjust_series(store);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    if (store.last_index != 300) {
        state.SkipWithError("the weekly file does not hold 300 records");
        return;
    }
    for (auto _ : state) {
        const bench::Counted counted;
        marketdata::Series composite_index;  // zero-filled, as the start-up creates it
        composite::compute_composite_index(store, composite_index, store.last_index);
        benchmark::DoNotOptimize(composite_index);
    }
}
BENCHMARK(BM_CompositeIndex300Weeks);

// The odds of the six strikes before the three SQ days and the four weekly
// ones from the 300 daily and 300 weekly records, as the start-up leaves
// them. The files are read once.
void BM_RiskReport(benchmark::State& state) {
    marketdata::PriceStore weekly;
    startup::StartupRead read;
    try {
        read = startup::read_startup(weekly, working_folder(), kToday);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    if (read.daily.last_index != 300 || weekly.last_index != 300) {
        state.SkipWithError("the price files do not hold 300 records each");
        return;
    }
    const std::array<odds::Strike, 6> strikes = startup::odds_strikes(read.bands);
    for (auto _ : state) {
        const bench::Counted counted;
        benchmark::DoNotOptimize(
            odds::risk_report(read.daily, weekly, strikes, read.sq_days, read.weekly_sq_days, read.calendar));
    }
}
BENCHMARK(BM_RiskReport);

}  // namespace

BENCHMARK_MAIN();
