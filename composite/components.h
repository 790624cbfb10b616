// The nine weekly component series of the composite index, computed from the
// weekly, split-adjusted store.
#pragma once

#include <array>

#include "marketdata/price_store.h"

namespace composite {

using marketdata::PriceStore;
using marketdata::Series;

inline constexpr int kComponentCount = 9;

// The components by number, in the order they are computed and scored:
//   1 relative strength (from index 15)       6 range position (31)
//   2 psychological line (13)                 7 moving-average deviation (27)
//   3 smoothed extreme deviation (13)         8 rank correlation (10)
//   4 smoothed traded-value deviation (13)    9 candle volume balance (7)
//   5 smoothed average spread (13)
// Each holds values from its first index to the last index and 0 elsewhere.
struct ComponentSeries {
    std::array<Series, kComponentCount> series{};

    Series& operator[](int component) { return series.at(static_cast<std::size_t>(component - 1)); }
    const Series& operator[](int component) const {
        return series.at(static_cast<std::size_t>(component - 1));
    }
};

// Computes the nine components up to `last`. A failing step leaves its
// element at 0; an index outside the series raises std::out_of_range.
ComponentSeries compute_component_series(const PriceStore& store, int last);

// Deviation in percent of the week's high (close above the 13-week
// volume-weighted average `average`) or low (close at or below it) from that
// average, from index 13 to `last`; a week with a close of 0 repeats the week
// before. Smoothed, it is component 3.
Series high_low_deviation(const PriceStore& store, const Series& average, int last);

// The rank correlation of nine weeks from the sum of squared differences
// between date position and price rank (0 to 240 for distinct closes; a
// position and a rank are at most 8 apart, so never above 9 x 64 with equal
// closes either), in 32-bit steps:
// 6 x S, the quotient by 720, the difference from 1 and the product with 100
// are each rounded to a float, so S = 48 gives 60.000004 rather than 60.
float rank_correlation_from_sum(int squared_rank_differences);

}  // namespace composite
