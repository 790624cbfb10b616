#include "composite/series_operations.h"

#include <array>
#include <cstddef>

#include "composite/checked_step.h"

namespace composite {

namespace {

// One update of a running sum, in the sum's own precision.
void add_to_sum(double& sum, double term) {
    Step step;
    step.write(sum, step.float64(sum + term));
}

void add_to_sum(float& sum, double term) {
    Step step;
    step.write(sum, step.float32(sum + term));
}

// The running window sums of the averages below, each of them kept in `Sum`:
// `terms(t)` gives week t's term of each sum, and `quotient(step, sums)` the
// average of a window from its sums. The oldest week leaves each sum before
// the new one enters it.
template <typename Sum, std::size_t N, typename Terms, typename Quotient>
Series window_average(int window, int last, Terms terms, Quotient quotient) {
    Series average{};
    std::array<Sum, N> sums{};
    const auto add = [&](int t, bool leaving) {
        const std::array<double, N> week = terms(t);
        for (std::size_t k = 0; k < N; ++k) add_to_sum(sums[k], leaving ? -week[k] : week[k]);
    };
    const auto write = [&](int t) {
        Step step;
        step.write(average, t, step.float32(quotient(step, sums)));
    };
    for (int t = 1; t <= window; ++t) add(t, false);
    write(window);
    for (int t = window + 1; t <= last; ++t) {
        add(t - window, true);
        add(t, false);
        write(t);
    }
    return average;
}

}  // namespace

Series volume_weighted_average_from_week_one(const PriceStore& store, int window, int last) {
    const Series& close = store.adjusted_close;
    const auto& volume = store.volume;
    return window_average<double, 2>(
        window, last,
        [&](int t) {
            return std::array<double, 2>{close[t] * volume[t], volume[t]};
        },
        [](Step& step, const std::array<double, 2>& sums) { return step.divide(sums[0], sums[1]); });
}

Series average_traded_value(const PriceStore& store, int window, int last) {
    const Series& close = store.adjusted_close;
    const auto& volume = store.volume;
    return window_average<double, 1>(
        window, last, [&](int t) { return std::array<double, 1>{volume[t] * close[t]}; },
        [window](Step& step, const std::array<double, 1>& sums) { return step.divide(sums[0], window); });
}

Series moving_average(const PriceStore& store, int window, int last) {
    const Series& close = store.adjusted_close;
    return window_average<float, 1>(
        window, last, [&](int t) { return std::array<double, 1>{close[t]}; },
        [window](Step& step, const std::array<float, 1>& sums) { return step.divide(sums[0], window); });
}

float percent_deviation(Step& step, double value, double base) {
    return step.float32(step.divide(value - base, base) * 100);
}

}  // namespace composite
