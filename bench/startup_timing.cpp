// The start-up from the files to the panel state, the same in the native
// build and in WebAssembly under Node, for the row that holds the two side
// by side: no benchmark library (it has no WebAssembly build). Runs in the
// working folder FOLDER (default the current one), whose `driver` names the
// data folder.
//
// Timed: half a second untimed, in which the WebAssembly engine compiles
// its optimised code, then runs for at least a second and 11 runs, each by
// the steady clock; prints their median in microseconds. With --runs N: N
// start-ups and no clock, for counting: what is counted over M + N runs
// less what is counted over M is the N runs' own, the program's start and
// end cancelling out.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "marketdata/price_store.h"
#include "panel/option_panel.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The Sunday after the sample's newest close, as the start-up benchmark's.
constexpr std::chrono::year_month_day kToday = 2026y / std::chrono::December / 13d;

// One start-up from the files. A fresh store each run, as each run of the
// program starts with one.
void start_up(const std::filesystem::path& folder) {
    marketdata::PriceStore store;
    const panel::PanelState state = panel::run_startup(store, folder, kToday);
    if (state.controls.empty()) throw std::runtime_error("the start-up built no panel");
}

struct Timing {
    double median_microseconds;
    std::size_t runs;
};

Timing timed_runs(const std::filesystem::path& folder) {
    const auto timed = [&] {
        const Clock::time_point start = Clock::now();
        start_up(folder);
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    };
    std::vector<double> runs;
    for (const Clock::time_point warm = Clock::now() + 500ms; Clock::now() < warm;) timed();
    for (const Clock::time_point end = Clock::now() + 1s; runs.size() < 11 || Clock::now() < end;)
        runs.push_back(timed());
    std::sort(runs.begin(), runs.end());
    const std::size_t middle = runs.size() / 2;
    return {runs.size() % 2 ? runs[middle] : (runs[middle - 1] + runs[middle]) / 2, runs.size()};
}

std::optional<int> positive_count(std::string_view text) {
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || count < 1) return std::nullopt;
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    const auto usage = [] {
        std::fprintf(stderr, "usage: startup-timing [--runs N] [FOLDER]\n");
        return 2;
    };
    std::vector<std::string_view> operands(argv + 1, argv + argc);
    std::optional<int> counted_runs;
    if (!operands.empty() && operands.front() == "--runs") {
        if (operands.size() < 2 || !(counted_runs = positive_count(operands[1]))) return usage();
        operands.erase(operands.begin(), operands.begin() + 2);
    }
    if (operands.size() > 1) return usage();
    const std::filesystem::path folder =
        operands.empty() ? std::filesystem::current_path() : std::filesystem::path(operands.front());
    try {
        if (counted_runs) {
            for (int run = 0; run < *counted_runs; ++run) start_up(folder);
            std::printf("%d runs\n", *counted_runs);
        } else {
            const Timing timing = timed_runs(folder);
            std::printf("%.3f us median of %zu runs\n", timing.median_microseconds, timing.runs);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup-timing: %s\n", error.what());
        return 1;
    }
    return 0;
}
