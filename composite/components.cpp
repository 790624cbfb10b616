#include "composite/components.h"

#include <algorithm>
#include <array>
#include <span>

#include "composite/checked_step.h"
#include "composite/series_operations.h"

namespace composite {

using numbers::to_float32;

namespace {

// The two average lengths of components 3, 4 and 5. An average from week one
// has its first value at the index of its length.
constexpr int kShortAverageWeeks = 4;
constexpr int kLongAverageWeeks = 13;

// A figure of the last `changes` week-to-week changes of the close, from the
// first week with as many changes behind it to `last`: `of_closes(step, w)`
// on the window of the week and the `changes` weeks before it.
template <typename OfCloses>
Series over_changes(const PriceStore& store, int changes, int last, OfCloses of_closes) {
    const Series& c = store.adjusted_close;
    Series out{};
    for (int i = changes + 1; i <= last; ++i) {
        const auto w = c.window(i - changes, i);
        Step step;
        step.write(out, i, of_closes(step, w));
    }
    return out;
}

// 14 week-to-week changes: 100 / (average fall / average rise + 1).
constexpr int kStrengthChanges = 14;

Series relative_strength(const PriceStore& store, int last) {
    return over_changes(store, kStrengthChanges, last, [](Step& step, const auto& w) {
        double rise = 0;
        double fall = 0;
        for (std::size_t j = 1; j < w.size(); ++j) {
            if (w[j] > w[j - 1]) rise = step.float64(rise + (static_cast<double>(w[j]) - w[j - 1]));
            if (w[j] < w[j - 1]) fall = step.float64(fall + (static_cast<double>(w[j - 1]) - w[j]));
        }
        double average_rise = rise / kStrengthChanges;
        const double average_fall = fall / kStrengthChanges;
        // A window without any rise still gives a value: just above 0
        // when it fell, 100 when nothing moved.
        if (average_rise == 0) average_rise = 0.000001;
        return step.float32(step.divide(100, step.divide(average_fall, average_rise) + 1));
    });
}

// Share of the 12 week-to-week changes that rose; an unchanged week right
// after a rise counts as a rise once.
constexpr int kPsychologicalChanges = 12;

Series psychological_line(const PriceStore& store, int last) {
    return over_changes(store, kPsychologicalChanges, last, [](Step& step, const auto& w) {
        int count = 0;
        bool after_rise = false;  // starts cleared in every window
        for (std::size_t j = 1; j < w.size(); ++j) {
            if (w[j] > w[j - 1]) {
                ++count;
                after_rise = true;
            }
            if (w[j] < w[j - 1]) after_rise = false;
            if (after_rise && w[j] == w[j - 1]) {
                ++count;
                after_rise = false;
            }
        }
        return step.float32(count / static_cast<double>(kPsychologicalChanges) * 100);
    });
}

// The percent deviation of each value from its base, from `first` to `last`.
Series percent_deviations(const Series& values, const Series& bases, int first, int last) {
    Series deviation{};
    for (int i = first; i <= last; ++i) {
        Step step;
        step.write(deviation, i, percent_deviation(step, values[i], bases[i]));
    }
    return deviation;
}

// Components 3, 4 and 5 start at the first value of the 13-week averages,
// which also seeds their smoothing.
Series traded_value_deviation(const PriceStore& store, int last) {
    return percent_deviations(average_traded_value(store, kShortAverageWeeks, last),
                              average_traded_value(store, kLongAverageWeeks, last), kLongAverageWeeks, last);
}

Series average_spread(const PriceStore& store, const Series& w13, int last) {
    return percent_deviations(volume_weighted_average_from_week_one(store, kShortAverageWeeks, last), w13,
                              kLongAverageWeeks, last);
}

// The highest or the lowest of some prices of which none is zero: as no two
// of them are then the same number in different floats (+0 and -0), the
// order of the comparisons cannot change which is found, and four running
// extremes side by side find it without each comparison waiting on the one
// before. A price that is not a number is passed over as in week order,
// unless it is the start, which stays.
template <typename Pick>
float extreme_without_zeros(float start, std::span<const float> prices, Pick pick) {
    std::array<float, 4> lanes{start, start, start, start};
    std::size_t j = 0;
    for (; j + lanes.size() <= prices.size(); j += lanes.size())
        for (std::size_t k = 0; k < lanes.size(); ++k) lanes[k] = pick(lanes[k], prices[j + k]);
    for (; j < prices.size(); ++j) lanes[0] = pick(lanes[0], prices[j]);
    return pick(pick(lanes[0], lanes[1]), pick(lanes[2], lanes[3]));
}

// Where week i closes within the high-low range of the 29 weeks before it:
// 0 at the top, 100 at the bottom. Worked in 32-bit steps. The highest high
// is found in week order, a high replacing the one found when it lies above
// it, and the lowest low likewise from there.
constexpr int kRangeWeeks = 29;
constexpr int kRangeFirst = 31;  // one week after the first full range

Series range_position(const PriceStore& store, int last) {
    const Series& h = store.adjusted_high;
    const Series& l = store.adjusted_low;
    const Series& c = store.adjusted_close;
    Series out{};
    if (last < kRangeFirst) return out;
    const auto zero = [](float price) { return price == 0; };
    const auto none_zero = [&](const Series& prices) {
        const auto window = prices.window(kRangeFirst - kRangeWeeks, last - 1);
        return std::none_of(window.begin(), window.end(), zero);
    };
    const bool any_order = none_zero(h) && none_zero(l);
    // Each keeps the price it has unless the next lies beyond it, as the
    // week-order loops do.
    const auto higher = [](float a, float b) { return std::max(a, b); };
    const auto lower = [](float a, float b) { return std::min(a, b); };
    for (int i = kRangeFirst; i <= last; ++i) {
        const auto highs = h.window(i - kRangeWeeks, i - 1);
        const auto lows = l.window(i - kRangeWeeks, i - 1);
        float highest = highs[0];
        float lowest = 0;
        if (any_order) {
            highest = extreme_without_zeros(highest, highs, higher);
            lowest = extreme_without_zeros(highest, lows, lower);
        } else {
            for (const float high : highs)
                if (high > highest) highest = high;
            lowest = highest;
            for (const float low : lows)
                if (low < lowest) lowest = low;
        }
        Step step;
        const float from_top = step.float32(static_cast<double>(highest) - c[i]);
        const float range = step.float32(static_cast<double>(highest) - lowest);
        // One single price over the range divides by zero: the element stays 0.
        const float share = step.float32(step.divide(from_top, range));
        step.write(out, i, step.float32(100.0 * share));
    }
    return out;
}

// Deviation in percent of the close from its 26-week moving average; index 26
// has an average but no deviation.
constexpr int kMovingAverageWeeks = 26;
constexpr int kMovingAverageFirst = kMovingAverageWeeks + 1;

Series moving_average_deviation(const PriceStore& store, int last) {
    return percent_deviations(store.adjusted_close, moving_average(store, kMovingAverageWeeks, last),
                              kMovingAverageFirst, last);
}

// Rank correlation between date order and close order over 9 weeks; equal
// closes share the lowest rank of their group.
constexpr int kRankWeeks = 9;
constexpr int kRankFirst = 10;  // one week after the first full window

Series rank_correlation(const PriceStore& store, int last) {
    // A position and a rank are 1 to 9 apart at most: a window's sum of
    // squared differences is at most 9 x 64, and the correlation of every
    // sum is worked out once.
    constexpr int kMostSquaredDifferences = kRankWeeks * (kRankWeeks - 1) * (kRankWeeks - 1);
    static const auto correlations = [] {
        std::array<float, kMostSquaredDifferences + 1> of_sum{};
        for (int sum = 0; sum <= kMostSquaredDifferences; ++sum)
            of_sum[static_cast<std::size_t>(sum)] = rank_correlation_from_sum(sum);
        return of_sum;
    }();
    const Series& c = store.adjusted_close;
    Series out{};
    for (int i = kRankFirst; i <= last; ++i) {
        const auto w = c.window(i - kRankWeeks + 1, i);
        int squared_differences = 0;
        for (int position = 1; position <= kRankWeeks; ++position) {
            const float close = w[static_cast<std::size_t>(position - 1)];
            int rank = 1;
            for (const float other : w)
                if (other < close) ++rank;
            squared_differences += (position - rank) * (position - rank);
        }
        out[i] = correlations[static_cast<std::size_t>(squared_differences)];
    }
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
    for (int i = kCandleFirst; i <= last; ++i) {
        const auto opens = o.window(i - kCandleWeeks + 1, i);
        const auto closes = c.window(i - kCandleWeeks + 1, i);
        const auto volumes = v.window(i - kCandleWeeks + 1, i);
        Step step;
        double rising = 0;
        double falling = 0;
        double total = 0;
        for (std::size_t j = 0; j < volumes.size(); ++j) {
            if (opens[j] < closes[j]) rising = step.float64(rising + volumes[j]);
            if (opens[j] >= closes[j]) falling = step.float64(falling + volumes[j]);
            total = step.float64(total + volumes[j]);
        }
        step.write(out, i, step.float32(step.divide(rising - falling, total) * 100));
    }
    return out;
}

}  // namespace

Series high_low_deviation(const PriceStore& store, const Series& average, int last) {
    const Series& h = store.adjusted_high;
    const Series& l = store.adjusted_low;
    const Series& c = store.adjusted_close;
    Series deviation{};
    for (int i = kLongAverageWeeks; i <= last; ++i) {
        // A damaged week with a close of 0 gets no deviation of its own:
        // it takes the value of the week before.
        if (c[i] == 0) {
            deviation[i] = deviation[i - 1];
            continue;
        }
        Step step;
        step.write(deviation, i, percent_deviation(step, average[i] < c[i] ? h[i] : l[i], average[i]));
    }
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
    // Components 3 to 5 are smoothed deviations, side by side.
    const auto smoothed =
        exponential_smoothing(std::array<Smoothing, 3>{{
                                  {high_low_deviation(store, w13, last), SmoothingFactor{2, 13}},
                                  {traded_value_deviation(store, last), SmoothingFactor{1, 3}},
                                  {average_spread(store, w13, last), SmoothingFactor{2, 6}},
                              }},
                              kLongAverageWeeks, last);
    for (int k = 3; k <= 5; ++k) components[k] = smoothed[static_cast<std::size_t>(k - 3)];
    components[6] = range_position(store, last);
    components[7] = moving_average_deviation(store, last);
    components[8] = rank_correlation(store, last);
    components[9] = candle_volume_balance(store, last);
    return components;
}

}  // namespace composite
