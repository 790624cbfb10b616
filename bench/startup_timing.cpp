// The start-up from the files to the panel state, timed the same way in the
// native build and in WebAssembly under Node, for the row that holds the
// two side by side: no benchmark library (it has no WebAssembly build),
// only the steady clock around each run. Runs in the working folder FOLDER
// (default the current one), whose `driver` names the data folder: half a
// second untimed, in which the WebAssembly engine compiles its optimised
// code, then runs for at least a second and 11 runs; prints their median
// in microseconds.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "marketdata/price_store.h"
#include "panel/option_panel.h"

namespace {

using namespace std::chrono_literals;

// The Sunday after the sample's newest close, as the start-up benchmark's.
constexpr std::chrono::year_month_day kToday = 2026y / std::chrono::December / 13d;

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: startup-timing [FOLDER]\n");
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    const std::filesystem::path folder =
        argc == 2 ? std::filesystem::path(argv[1]) : std::filesystem::current_path();
    // One start-up from the files, timed. A fresh store each run, as each
    // run of the program starts with one.
    const auto start_up = [&] {
        const Clock::time_point start = Clock::now();
        marketdata::PriceStore store;
        const panel::PanelState state = panel::run_startup(store, folder, kToday);
        const double microseconds = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        if (state.controls.empty()) throw std::runtime_error("the start-up built no panel");
        return microseconds;
    };
    std::vector<double> runs;
    try {
        for (const Clock::time_point warm = Clock::now() + 500ms; Clock::now() < warm;) start_up();
        for (const Clock::time_point end = Clock::now() + 1s; runs.size() < 11 || Clock::now() < end;)
            runs.push_back(start_up());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup-timing: %s\n", error.what());
        return 1;
    }
    std::sort(runs.begin(), runs.end());
    const std::size_t middle = runs.size() / 2;
    const double median = runs.size() % 2 ? runs[middle] : (runs[middle - 1] + runs[middle]) / 2;
    std::printf("%.3f us median of %zu runs\n", median, runs.size());
    return 0;
}
