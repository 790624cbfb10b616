#include "composite/components.h"

#include "composite/checked_step.h"
#include "composite/series_operations.h"

namespace composite {

using marketdata::checked_divide;
using marketdata::to_float32;

namespace {

// 14 week-to-week changes: 100 / (average fall / average rise + 1).
Series relative_strength(const PriceStore& store, int last) {
    const Series& c = store.adjusted_close;
    Series out{};
    for (int i = 15; i <= last; ++i)
        skip_failing_step([&] {
            double rise = 0;
            double fall = 0;
            for (int j = i - 13; j <= i; ++j) {
                if (c[j] > c[j - 1]) rise = to_float64(rise + (static_cast<double>(c[j]) - c[j - 1]));
                if (c[j] < c[j - 1]) fall = to_float64(fall + (static_cast<double>(c[j - 1]) - c[j]));
            }
            double average_rise = rise / 14;
            const double average_fall = fall / 14;
            // A window without any rise still gives a value: just above 0
            // when it fell, 100 when nothing moved.
            if (average_rise == 0) average_rise = 0.000001;
            out[i] = to_float32(checked_divide(100, checked_divide(average_fall, average_rise) + 1));
        });
    return out;
}

// Share of the 12 week-to-week changes that rose; an unchanged week right
// after a rise counts as a rise once.
Series psychological_line(const PriceStore& store, int last) {
    const Series& c = store.adjusted_close;
    Series out{};
    for (int i = 13; i <= last; ++i)
        skip_failing_step([&] {
            int count = 0;
            bool after_rise = false;  // starts cleared in every window
            for (int j = i - 11; j <= i; ++j) {
                if (c[j] > c[j - 1]) {
                    ++count;
                    after_rise = true;
                }
                if (c[j] < c[j - 1]) after_rise = false;
                if (after_rise && c[j] == c[j - 1]) {
                    ++count;
                    after_rise = false;
                }
            }
            out[i] = to_float32(count / 12.0 * 100);
        });
    return out;
}

Series smoothed_extreme_deviation(const PriceStore& store, const Series& w13, int last) {
    return exponential_smoothing(high_low_deviation(store, w13, last), 13, last, 2, 13);
}

Series smoothed_traded_value_deviation(const PriceStore& store, int last) {
    const Series a4 = average_traded_value(store, 4, last);
    const Series a13 = average_traded_value(store, 13, last);
    Series deviation{};
    for (int i = 13; i <= last; ++i) skip_failing_step([&] { deviation[i] = percent_deviation(a4[i], a13[i]); });
    return exponential_smoothing(deviation, 13, last, 1, 3);
}

Series smoothed_average_spread(const PriceStore& store, const Series& w13, int last) {
    const Series w4 = volume_weighted_average(store, 4, last);
    Series spread{};
    for (int i = 13; i <= last; ++i) skip_failing_step([&] { spread[i] = percent_deviation(w4[i], w13[i]); });
    return exponential_smoothing(spread, 13, last, 2, 6);
}

// Where week i closes within the high-low range of the 29 weeks before it:
// 0 at the top, 100 at the bottom. Worked in 32-bit steps.
Series range_position(const PriceStore& store, int last) {
    const Series& h = store.adjusted_high;
    const Series& l = store.adjusted_low;
    const Series& c = store.adjusted_close;
    Series out{};
    for (int i = 31; i <= last; ++i)
        skip_failing_step([&] {
            float highest = h[i - 29];
            for (int j = i - 29; j <= i - 1; ++j)
                if (h[j] > highest) highest = h[j];
            float lowest = highest;
            for (int j = i - 29; j <= i - 1; ++j)
                if (l[j] < lowest) lowest = l[j];
            const float from_top = to_float32(static_cast<double>(highest) - c[i]);
            const float range = to_float32(static_cast<double>(highest) - lowest);
            // One single price over the range divides by zero: the element stays 0.
            const float share = to_float32(checked_divide(from_top, range));
            out[i] = to_float32(100.0 * share);
        });
    return out;
}

// Deviation in percent of the close from its 26-week moving average; index 26
// has an average but no deviation.
Series moving_average_deviation(const PriceStore& store, int last) {
    const Series& c = store.adjusted_close;
    const Series m26 = moving_average(store, 26, last);
    Series out{};
    for (int i = 27; i <= last; ++i) skip_failing_step([&] { out[i] = percent_deviation(c[i], m26[i]); });
    return out;
}

// Rank correlation between date order and close order over 9 weeks; equal
// closes share the lowest rank of their group.
Series rank_correlation(const PriceStore& store, int last) {
    const Series& c = store.adjusted_close;
    Series out{};
    for (int i = 10; i <= last; ++i)
        skip_failing_step([&] {
            int squared_differences = 0;
            for (int position = 1; position <= 9; ++position) {
                const int j = i - 9 + position;
                int rank = 1;
                for (int m = i - 8; m <= i; ++m)
                    if (c[m] < c[j]) ++rank;
                squared_differences += (position - rank) * (position - rank);
            }
            out[i] = rank_correlation_from_sum(squared_differences);
        });
    return out;
}

// Volume of the rising candles against the falling ones over 6 weeks, in
// percent of the total; a candle closing at its open counts as falling.
Series candle_volume_balance(const PriceStore& store, int last) {
    const Series& o = store.adjusted_open;
    const Series& c = store.adjusted_close;
    const auto& v = store.volume;
    Series out{};
    for (int i = 7; i <= last; ++i)
        skip_failing_step([&] {
            double rising = 0;
            double falling = 0;
            double total = 0;
            for (int j = i - 5; j <= i; ++j) {
                if (o[j] < c[j]) rising = to_float64(rising + v[j]);
                if (o[j] >= c[j]) falling = to_float64(falling + v[j]);
                total = to_float64(total + v[j]);
            }
            out[i] = to_float32(checked_divide(rising - falling, total) * 100);
        });
    return out;
}

}  // namespace

Series high_low_deviation(const PriceStore& store, const Series& average, int last) {
    const Series& h = store.adjusted_high;
    const Series& l = store.adjusted_low;
    const Series& c = store.adjusted_close;
    Series deviation{};
    for (int i = 13; i <= last; ++i)
        skip_failing_step([&] {
            // A damaged week without a close divides by nothing: it repeats
            // the week before.
            if (c[i] == 0)
                deviation[i] = deviation[i - 1];
            else
                deviation[i] = percent_deviation(average[i] < c[i] ? h[i] : l[i], average[i]);
        });
    return deviation;
}

float rank_correlation_from_sum(int squared_rank_differences) {
    const float times_six = to_float32(6.0 * squared_rank_differences);
    const float quotient = to_float32(times_six / 720.0);
    const float difference = to_float32(1.0 - quotient);
    return to_float32(100.0 * difference);
}

ComponentSeries compute_component_series(const PriceStore& store, int last) {
    ComponentSeries components;
    components[1] = relative_strength(store, last);
    components[2] = psychological_line(store, last);
    const Series w13 = volume_weighted_average(store, 13, last);
    components[3] = smoothed_extreme_deviation(store, w13, last);
    components[4] = smoothed_traded_value_deviation(store, last);
    components[5] = smoothed_average_spread(store, w13, last);
    components[6] = range_position(store, last);
    components[7] = moving_average_deviation(store, last);
    components[8] = rank_correlation(store, last);
    components[9] = candle_volume_balance(store, last);
    return components;
}

}  // namespace composite
