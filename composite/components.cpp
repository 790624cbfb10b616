#include "composite/components.h"

#include "composite/checked_step.h"
#include "composite/series_operations.h"

namespace composite {

using marketdata::checked_divide;
using marketdata::to_float32;

namespace {

// The two average lengths of components 3, 4 and 5. An average from week one
// has its first value at the index of its length.
constexpr int kShortAverageWeeks = 4;
constexpr int kLongAverageWeeks = 13;

// 14 week-to-week changes: 100 / (average fall / average rise + 1).
constexpr int kStrengthChanges = 14;
constexpr int kStrengthFirst = kStrengthChanges + 1;  // the first week with 14 changes behind it

Series relative_strength(const PriceStore& store, int last) {
    const Series& c = store.adjusted_close;
    Series out{};
    for (int i = kStrengthFirst; i <= last; ++i)
        skip_failing_step([&] {
            double rise = 0;
            double fall = 0;
            for (int j = i - kStrengthChanges + 1; j <= i; ++j) {
                if (c[j] > c[j - 1]) rise = to_float64(rise + (static_cast<double>(c[j]) - c[j - 1]));
                if (c[j] < c[j - 1]) fall = to_float64(fall + (static_cast<double>(c[j - 1]) - c[j]));
            }
            double average_rise = rise / kStrengthChanges;
            const double average_fall = fall / kStrengthChanges;
            // A window without any rise still gives a value: just above 0
            // when it fell, 100 when nothing moved.
            if (average_rise == 0) average_rise = 0.000001;
            out[i] = to_float32(checked_divide(100, checked_divide(average_fall, average_rise) + 1));
        });
    return out;
}

// Share of the 12 week-to-week changes that rose; an unchanged week right
// after a rise counts as a rise once.
constexpr int kPsychologicalChanges = 12;
constexpr int kPsychologicalFirst = kPsychologicalChanges + 1;  // the first week with 12 changes behind it

Series psychological_line(const PriceStore& store, int last) {
    const Series& c = store.adjusted_close;
    Series out{};
    for (int i = kPsychologicalFirst; i <= last; ++i)
        skip_failing_step([&] {
            int count = 0;
            bool after_rise = false;  // starts cleared in every window
            for (int j = i - kPsychologicalChanges + 1; j <= i; ++j) {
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
            out[i] = to_float32(count / static_cast<double>(kPsychologicalChanges) * 100);
        });
    return out;
}

// Components 3, 4 and 5 start at the first value of the 13-week averages,
// which also seeds their smoothing.
Series smoothed_extreme_deviation(const PriceStore& store, const Series& w13, int last) {
    return exponential_smoothing(high_low_deviation(store, w13, last), kLongAverageWeeks, last,
                                 SmoothingFactor{2, 13});
}

Series smoothed_traded_value_deviation(const PriceStore& store, int last) {
    const Series a4 = average_traded_value(store, kShortAverageWeeks, last);
    const Series a13 = average_traded_value(store, kLongAverageWeeks, last);
    Series deviation{};
    for (int i = kLongAverageWeeks; i <= last; ++i)
        skip_failing_step([&] { deviation[i] = percent_deviation(a4[i], a13[i]); });
    return exponential_smoothing(deviation, kLongAverageWeeks, last, SmoothingFactor{1, 3});
}

Series smoothed_average_spread(const PriceStore& store, const Series& w13, int last) {
    const Series w4 = volume_weighted_average_from_week_one(store, kShortAverageWeeks, last);
    Series spread{};
    for (int i = kLongAverageWeeks; i <= last; ++i)
        skip_failing_step([&] { spread[i] = percent_deviation(w4[i], w13[i]); });
    return exponential_smoothing(spread, kLongAverageWeeks, last, SmoothingFactor{2, 6});
}

// Where week i closes within the high-low range of the 29 weeks before it:
// 0 at the top, 100 at the bottom. Worked in 32-bit steps.
constexpr int kRangeWeeks = 29;
constexpr int kRangeFirst = 31;  // one week after the first full range

Series range_position(const PriceStore& store, int last) {
    const Series& h = store.adjusted_high;
    const Series& l = store.adjusted_low;
    const Series& c = store.adjusted_close;
    Series out{};
    for (int i = kRangeFirst; i <= last; ++i)
        skip_failing_step([&] {
            float highest = h[i - kRangeWeeks];
            for (int j = i - kRangeWeeks; j <= i - 1; ++j)
                if (h[j] > highest) highest = h[j];
            float lowest = highest;
            for (int j = i - kRangeWeeks; j <= i - 1; ++j)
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
constexpr int kMovingAverageWeeks = 26;
constexpr int kMovingAverageFirst = kMovingAverageWeeks + 1;

Series moving_average_deviation(const PriceStore& store, int last) {
    const Series& c = store.adjusted_close;
    const Series m26 = moving_average(store, kMovingAverageWeeks, last);
    Series out{};
    for (int i = kMovingAverageFirst; i <= last; ++i)
        skip_failing_step([&] { out[i] = percent_deviation(c[i], m26[i]); });
    return out;
}

// Rank correlation between date order and close order over 9 weeks; equal
// closes share the lowest rank of their group.
constexpr int kRankWeeks = 9;
constexpr int kRankFirst = 10;  // one week after the first full window

Series rank_correlation(const PriceStore& store, int last) {
    const Series& c = store.adjusted_close;
    Series out{};
    for (int i = kRankFirst; i <= last; ++i)
        skip_failing_step([&] {
            int squared_differences = 0;
            for (int position = 1; position <= kRankWeeks; ++position) {
                const int j = i - kRankWeeks + position;
                int rank = 1;
                for (int m = i - kRankWeeks + 1; m <= i; ++m)
                    if (c[m] < c[j]) ++rank;
                squared_differences += (position - rank) * (position - rank);
            }
            out[i] = rank_correlation_from_sum(squared_differences);
        });
    return out;
}

// Volume of the rising candles against the falling ones over 6 weeks, in
// percent of the total; a candle closing at its open counts as falling.
constexpr int kCandleWeeks = 6;
constexpr int kCandleFirst = 7;  // one week after the first full window

Series candle_volume_balance(const PriceStore& store, int last) {
    const Series& o = store.adjusted_open;
    const Series& c = store.adjusted_close;
    const auto& v = store.volume;
    Series out{};
    for (int i = kCandleFirst; i <= last; ++i)
        skip_failing_step([&] {
            double rising = 0;
            double falling = 0;
            double total = 0;
            for (int j = i - kCandleWeeks + 1; j <= i; ++j) {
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
    for (int i = kLongAverageWeeks; i <= last; ++i)
        skip_failing_step([&] {
            // A damaged week with a close of 0 gets no deviation of its own:
            // it takes the value of the week before.
            if (c[i] == 0)
                deviation[i] = deviation[i - 1];
            else
                deviation[i] = percent_deviation(average[i] < c[i] ? h[i] : l[i], average[i]);
        });
    return deviation;
}

float rank_correlation_from_sum(int squared_rank_differences) {
    const float times_six = to_float32(6.0 * squared_rank_differences);
    // n (n² - 1) for the n = 9 weeks of a window.
    const float quotient =
        to_float32(times_six / static_cast<double>(kRankWeeks * (kRankWeeks * kRankWeeks - 1)));
    const float difference = to_float32(1.0 - quotient);
    return to_float32(100.0 * difference);
}

ComponentSeries compute_component_series(const PriceStore& store, int last) {
    ComponentSeries components;
    components[1] = relative_strength(store, last);
    components[2] = psychological_line(store, last);
    const Series w13 = volume_weighted_average_from_week_one(store, kLongAverageWeeks, last);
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
