// The weekly trend: three series helpers over the split-adjusted store and the
// one-character trend mark chosen from their result.
#pragma once

#include <string>

#include "marketdata/price_store.h"

namespace series {

using marketdata::PriceStore;
using marketdata::Series;

// Volume-weighted average of the adjusted close over `window` periods into
// `average`, from index first valid + window - 1 to the last index.
void volume_weighted_average(const PriceStore& store, float window, Series& average);

// Distance in percent of the adjusted high (close above the average) or low
// (close at or below it) from `average`, from index `start` to the last index.
void extreme_deviation(const PriceStore& store, float start, const Series& average, Series& deviation);

// Exponential smoothing of `input` with the factor numerator / (period + 1),
// seeded at first valid + window - 1.
void exponential_smoothing(const PriceStore& store, float window, const Series& input, Series& smoothed,
                           float numerator, float period);

// "Ｖ", "∧", "↑", "↓" or "－" from the last three values of `trend`.
std::string choose_trend_mark(const Series& trend, float last_index);

}  // namespace series
