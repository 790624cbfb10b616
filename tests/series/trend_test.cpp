#include "series/trend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "marketdata/data_file.h"

namespace {

using marketdata::DataError;
using marketdata::PriceStore;
using marketdata::Series;

// A weekly store as the load and the split adjustment leave it: closes and
// volumes from index 1, each high the close + 1 and each low the close - 1.
PriceStore weekly_store(const std::vector<float>& closes, const std::vector<double>& volumes,
                        float first_valid) {
    PriceStore store;
    for (int i = 1; i <= static_cast<int>(closes.size()); ++i) {
        store.adjusted_close[i] = closes[i - 1];
        store.adjusted_high[i] = closes[i - 1] + 1;
        store.adjusted_low[i] = closes[i - 1] - 1;
        store.volume[i] = volumes[i - 1];
    }
    store.last_index = static_cast<float>(closes.size());
    store.first_valid_index = first_valid;
    return store;
}

// The steps of the weekly trend: 5-week average, deviation from index 5,
// smoothing 2/13.
struct Trend {
    Series average, deviation, smoothed;
};

Trend derive_trend(const PriceStore& store) {
    Trend t;
    series::volume_weighted_average_from_first_valid(store, 5, t.average);
    series::extreme_deviation(store, 5, t.average, t.deviation);
    series::exponential_smoothing(store, 5, t.deviation, t.smoothed, series::SmoothingPeriod{2, 12});
    return t;
}

// Every slot outside from..to is 0; with from > to, every slot.
void expect_zero_outside(const Series& s, int from, int to, const char* name) {
    for (int i = 0; i <= 301; ++i) {
        if (i < from || i > to) {
            EXPECT_EQ(s[i], 0.0f) << name << " at " << i;
        }
    }
}

TEST(WeeklyTrend, WorkedExampleStoresEveryValueAndFallsTwice) {
    const PriceStore store =
        weekly_store({100, 102, 104, 106, 108, 110, 107, 105}, {1, 1, 1, 1, 1, 2, 1, 3}, 1);
    const Trend t = derive_trend(store);

    const float average[] = {104.0f, 106.666664f, 107.5f, 107.0f};
    const float deviation[] = {4.80769253f, 4.06250238f, -1.39534879f, -2.80373836f};  // high, high, low, low
    const float smoothed[] = {4.80769253f, 4.693048f, 3.7563715f, 2.74712372f};
    for (int i = 5; i <= 8; ++i) {
        EXPECT_EQ(t.average[i], average[i - 5]) << i;
        EXPECT_EQ(t.deviation[i], deviation[i - 5]) << i;
        EXPECT_EQ(t.smoothed[i], smoothed[i - 5]) << i;
    }
    expect_zero_outside(t.average, 5, 8, "average");
    expect_zero_outside(t.deviation, 5, 8, "deviation");
    expect_zero_outside(t.smoothed, 5, 8, "smoothed");
    EXPECT_EQ(series::weekly_trend(store).values, t.smoothed.values);
    EXPECT_EQ(series::choose_trend_mark(t.smoothed, store.last_index), "↓");
}

TEST(WeeklyTrend, StartsAtTheFirstWeekWithAClose) {
    // Nine leading weeks without a close, then a rising close of 1000 + i up to
    // a full store: the 5-week average of week i is 998 + i from week 14 on.
    std::vector<float> closes(300, 0.0f);
    for (int i = 10; i <= 300; ++i) closes[i - 1] = static_cast<float>(1000 + i);
    const PriceStore store = weekly_store(closes, std::vector<double>(300, 1.0), 10);
    const Trend t = derive_trend(store);

    for (int i = 14; i <= 300; ++i) {
        EXPECT_EQ(t.average[i], static_cast<float>(998 + i)) << i;
        EXPECT_GT(t.deviation[i], 0.0f) << i;  // closed above the average: the high
        EXPECT_GT(t.smoothed[i], 0.0f) << i;
    }
    EXPECT_EQ(t.deviation[14], 0.296442688f);  // (1015 - 1012) / 1012 x 100
    EXPECT_EQ(t.smoothed[14], t.deviation[14]);
    expect_zero_outside(t.average, 14, 300, "average");
    expect_zero_outside(t.deviation, 14, 300, "deviation");
    expect_zero_outside(t.smoothed, 14, 300, "smoothed");
}

TEST(WeeklyTrend, OnePeriodShortLeavesEverySeriesAtZero) {
    const PriceStore store = weekly_store({100, 102, 104, 106}, {1, 1, 1, 1}, 1);
    const Trend t = derive_trend(store);
    expect_zero_outside(t.average, 1, 0, "average");
    expect_zero_outside(t.deviation, 1, 0, "deviation");
    expect_zero_outside(t.smoothed, 1, 0, "smoothed");
    EXPECT_EQ(series::choose_trend_mark(t.smoothed, store.last_index), "－");

    // The seed is copied even past the last index; nothing else is written.
    Series input;
    input[5] = 3.5f;
    input[4] = 2.0f;
    Series smoothed;
    series::exponential_smoothing(store, 5, input, smoothed, series::SmoothingPeriod{2, 12});
    EXPECT_EQ(smoothed[5], 3.5f);
    expect_zero_outside(smoothed, 5, 5, "smoothed");
}

TEST(WeeklyTrend, CloseAtTheAverageTakesTheLow) {
    const PriceStore store = weekly_store({100, 100, 100, 100}, {1, 1, 1, 1}, 1);
    Series average;
    average[1] = 100.0f;  // close equal: low 99
    average[2] = 99.5f;   // close above: high 101
    average[3] = 100.5f;  // close below: low 99
    Series deviation;
    deviation[4] = 7.0f;  // average 0 at week 4: left as it was
    series::extreme_deviation(store, 1, average, deviation);
    EXPECT_EQ(deviation[1], -1.0f);
    EXPECT_EQ(deviation[2], 1.50753772f);
    EXPECT_EQ(deviation[3], -1.49253726f);
    EXPECT_EQ(deviation[4], 7.0f);
    expect_zero_outside(deviation, 1, 4, "deviation");
}

TEST(WeeklyTrend, AverageFollowsTheVolumeSumRoundedTo32Bits) {
    // A constant close: with an exact volume sum every average would be 28000.
    // The 32-bit sum carried forward drifts on volumes of billions.
    const int weeks = 20;
    std::vector<double> volumes;
    for (int k = 1; k <= weeks; ++k)
        volumes.push_back(4'000'000'000.0 + 123'456'789.0 * k + (k * 7919) % 1000);
    const PriceStore store = weekly_store(std::vector<float>(weeks, 28000.0f), volumes, 1);
    Series average;
    series::volume_weighted_average_from_first_valid(store, 5, average);
    EXPECT_EQ(average[5], 28000.002f);
    EXPECT_EQ(average[12], 28000.0f);
    EXPECT_EQ(average[20], 28000.0039f);
}

TEST(WeeklyTrend, SeedOutsideTheSeriesIsAnError) {
    // No close at all: the seed would be week 305.
    const PriceStore empty = weekly_store(std::vector<float>(300, 0.0f), std::vector<double>(300, 1.0), 301);
    try {
        derive_trend(empty);
        FAIL() << "no error raised";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "終値が一つもありません");
    }

    // Three weeks with a close: the seed would be week 302.
    std::vector<float> closes(300, 0.0f);
    closes[297] = closes[298] = closes[299] = 100.0f;
    try {
        derive_trend(weekly_store(closes, std::vector<double>(300, 1.0), 298));
        FAIL() << "no error raised";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(),
                     "終値のある期間が足りません（最初の終値が 298 本目、平滑化の起点が 302 本目）");
    }

    // Four weeks: the seed is the last slot, 301, and nothing is computed.
    closes[296] = 100.0f;
    const Trend t = derive_trend(weekly_store(closes, std::vector<double>(300, 1.0), 297));
    expect_zero_outside(t.smoothed, 1, 0, "smoothed");
}

struct MarkCase {
    float x, y, z;
    const char* mark;
};

TEST(TrendMark, EveryOrderingOfTheLastThreeValues) {
    const float last_bit_above = std::nextafter(2.74712372f, 3.0f);
    const MarkCase cases[] = {
        {3, 1, 2, "Ｖ"},
        {3, 1, 1, "Ｖ"},
        {3, 2, 1, "↓"},  // falls, then rises / holds / falls
        {1, 3, 2, "∧"},
        {1, 3, 3, "∧"},
        {1, 2, 3, "↑"},  // rises, then falls / holds / rises
        {2, 2, 3, "↑"},
        {2, 2, 1, "↓"},
        {2, 2, 2, "－"},                                  // holds, then rises / falls / holds
        {2.74712372f, 2.74712372f, last_bit_above, "↑"},  // compared exactly
    };
    for (const MarkCase& c : cases) {
        Series trend;
        trend[6] = c.x;
        trend[7] = c.y;
        trend[8] = c.z;
        EXPECT_EQ(series::choose_trend_mark(trend, 8), c.mark) << c.x << " " << c.y << " " << c.z;
    }
}

TEST(TrendMark, IndicesBeforeTheSeriesReadAsZero) {
    Series trend;
    EXPECT_EQ(series::choose_trend_mark(trend, 0), "－");
    EXPECT_EQ(series::choose_trend_mark(trend, 1), "－");
    trend[2] = -1.0f;  // last index 2 compares slot 0, which is never written
    trend[1] = 1.0f;
    EXPECT_EQ(series::choose_trend_mark(trend, 2), "∧");
    trend[0] = 0.5f;  // with last index 1: 0, 0.5, 1
    EXPECT_EQ(series::choose_trend_mark(trend, 1), "↑");
}

}  // namespace
