#include "composite/series_operations.h"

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

}  // namespace

Series volume_weighted_average_from_week_one(const PriceStore& store, int window, int last) {
    const Series& close = store.adjusted_close;
    const auto& volume = store.volume;
    Series average{};
    double traded = 0;
    double volume_sum = 0;
    const auto write = [&](int t) {
        Step step;
        step.write(average, t, step.float32(step.divide(traded, volume_sum)));
    };
    for (int t = 1; t <= window; ++t) {
        add_to_sum(traded, close[t] * volume[t]);
        add_to_sum(volume_sum, volume[t]);
    }
    write(window);
    for (int t = window + 1; t <= last; ++t) {
        add_to_sum(traded, -(close[t - window] * volume[t - window]));
        add_to_sum(volume_sum, -volume[t - window]);
        add_to_sum(traded, close[t] * volume[t]);
        add_to_sum(volume_sum, volume[t]);
        write(t);
    }
    return average;
}

Series average_traded_value(const PriceStore& store, int window, int last) {
    const Series& close = store.adjusted_close;
    const auto& volume = store.volume;
    Series average{};
    double traded = 0;
    const auto write = [&](int t) {
        Step step;
        step.write(average, t, step.float32(step.divide(traded, window)));
    };
    for (int t = 1; t <= window; ++t) add_to_sum(traded, volume[t] * close[t]);
    write(window);
    for (int t = window + 1; t <= last; ++t) {
        add_to_sum(traded, -(volume[t - window] * close[t - window]));
        add_to_sum(traded, volume[t] * close[t]);
        write(t);
    }
    return average;
}

Series moving_average(const PriceStore& store, int window, int last) {
    const Series& close = store.adjusted_close;
    Series average{};
    float sum = 0;
    const auto write = [&](int t) {
        Step step;
        step.write(average, t, step.float32(step.divide(sum, window)));
    };
    for (int t = 1; t <= window; ++t) add_to_sum(sum, close[t]);
    write(window);
    for (int t = window + 1; t <= last; ++t) {
        add_to_sum(sum, -close[t - window]);
        add_to_sum(sum, close[t]);
        write(t);
    }
    return average;
}

float percent_deviation(Step& step, double value, double base) {
    return step.float32(step.divide(value - base, base) * 100);
}

}  // namespace composite
