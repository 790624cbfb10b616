// The weekly trend: three series helpers over the split-adjusted store, the
// recipe that chains them and the one-character trend mark chosen from its
// result.
//
// The composite index has averages, deviations and smoothings of the same
// kinds, but they are separate code with other rules: they start summing at
// index 1 whatever the first valid index is, keep the volume sum in 64 bits
// and skip a failing step, where these start at the first valid index, keep
// the volume sum as a 32-bit float and skip only a zero average. Their names
// and the smoothing factor's type tell the two apart at every call.
#pragma once

#include <string>

#include "marketdata/price_store.h"

namespace series {

using marketdata::PriceStore;
using marketdata::Series;

// The weeks of the trend's volume-weighted average; the trend's first value
// is at the first valid index + kTrendWindow - 1.
inline constexpr int kTrendWindow = 5;
// The weeks of history the trend mark needs: the trend's first value is at
// week kTrendWindow, and the mark compares three.
inline constexpr int kTrendMarkWeeks = kTrendWindow + 2;

// The smoothing factor numerator / (period + 1): numerator 2 over period 12
// smooths with 2/13.
struct SmoothingPeriod {
    constexpr explicit SmoothingPeriod(float numerator, float period)
        : numerator(numerator), period(period) {}
    float numerator;
    float period;
};

// The weekly trend: the kTrendWindow-week volume-weighted average, the
// extreme deviation of every week from it, smoothed with 2/13. Raises what
// its three steps raise.
Series weekly_trend(const PriceStore& store);

// Volume-weighted average of the adjusted close over `window` periods into
// `average`, from index first valid + window - 1 to the last index. With
// fewer than `window` periods from the first valid index nothing is written.
void volume_weighted_average_from_first_valid(const PriceStore& store, float window, Series& average);

// Distance in percent of the adjusted high (close above the average) or low
// (close at or below it) from `average`, from index `start` to the last
// index. Where the average is 0 nothing is written.
void extreme_deviation(const PriceStore& store, float start, const Series& average, Series& deviation);

// Exponential smoothing of `input` with the factor `factor`, seeded with the
// input at first valid + window - 1, even beyond the last index. A seed
// outside the series raises marketdata::DataError.
void exponential_smoothing(const PriceStore& store, float window, const Series& input, Series& smoothed,
                           SmoothingPeriod factor);

// The mark of the last three values of `trend` (at last - 2, last - 1 and
// last): "Ｖ" a turn up, "∧" a turn down, "↑" a rise, "↓" a fall, "－" no
// change. Indices below 0 read as 0.
std::string choose_trend_mark(const Series& trend, float last_index);

}  // namespace series
