// Weekly stores built in memory for the composite index tests: only the
// adjusted series and the volume, which is all the composite index reads.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "marketdata/price_store.h"

namespace composite_test {

using marketdata::PriceStore;

struct Week {
    float open, high, low, close;
    double volume;
};

// Weeks 1, 2, ... in the order given.
inline PriceStore store_of(const std::vector<Week>& weeks) {
    PriceStore store;
    store.period_kind = marketdata::kWeekly;
    int t = 1;
    for (const Week& w : weeks) {
        store.adjusted_open[t] = w.open;
        store.adjusted_high[t] = w.high;
        store.adjusted_low[t] = w.low;
        store.adjusted_close[t] = w.close;
        store.volume[t] = w.volume;
        ++t;
    }
    store.last_index = static_cast<float>(weeks.size());
    store.first_valid_index = 1;
    return store;
}

// Candles without a body, one point above and below, volume 1.
inline PriceStore store_of_closes(const std::vector<float>& closes) {
    std::vector<Week> weeks;
    for (float c : closes) weeks.push_back({c, c + 1, c - 1, c, 1});
    return store_of(weeks);
}

// 300 weeks of an index-like series: closes around 20000 with cents that a
// float cannot hold exactly, bodies of both signs, varied volumes.
inline PriceStore sample_store() {
    std::vector<Week> weeks;
    for (int t = 1; t <= marketdata::kRecordCount; ++t) {
        const float close =
            static_cast<float>(20000 + 1500 * std::sin(t * 0.37) + 700 * std::sin(t * 0.11) + t * 3.71);
        const float open = close + static_cast<float>((t * 37 % 11 - 5) * 41.3);
        const float high = std::max(open, close) + static_cast<float>(20 + t % 7 * 13.1);
        const float low = std::min(open, close) - static_cast<float>(15 + t % 5 * 17.3);
        weeks.push_back({open, high, low, close, 1e6 + (t * 7919 % 1000) * 1000.5});
    }
    return store_of(weeks);
}

}  // namespace composite_test
