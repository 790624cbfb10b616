#include "composite/components.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "composite/series_operations.h"
#include "tests/composite/weekly_store.h"

namespace {

using namespace composite;
using composite_test::store_of;
using composite_test::store_of_closes;
using composite_test::Week;

TEST(ComponentSeries, WorkedExampleOfFifteenWeeks) {
    const auto store =
        store_of_closes({100, 102, 101, 103, 103, 104, 102, 105, 107, 106, 108, 108, 110, 109, 111});
    const ComponentSeries c = compute_component_series(store, 15);
    EXPECT_EQ(c[1][15], 76.190475f);  // rises 16, falls 5
    EXPECT_EQ(c[1][14], 0.0f);
    EXPECT_EQ(c[2][13], 75.0f);       // 7 rises and the unchanged weeks 5 and 12
    EXPECT_EQ(c[8][10], 81.666664f);  // S = 22
    EXPECT_EQ(c[8][9], 0.0f);
}

TEST(RelativeStrength, WindowsWithoutRises) {
    std::vector<float> rising, flat, falling;
    for (int t = 0; t < 15; ++t) {
        rising.push_back(100.0f + t);
        flat.push_back(100.0f);
        falling.push_back(100.0f - t);
    }
    EXPECT_EQ(compute_component_series(store_of_closes(rising), 15)[1][15], 100.0f);
    EXPECT_EQ(compute_component_series(store_of_closes(flat), 15)[1][15], 100.0f);
    // No rise: the average rise stands in as 0.000001, so 14 falls of 1 give
    // 100 / (1 / 0.000001 + 1), not 0.
    EXPECT_EQ(compute_component_series(store_of_closes(falling), 15)[1][15], 9.99999e-05f);
}

TEST(PsychologicalLine, UnchangedWeekCountsOnceAndOnlyAfterARiseInTheWindow) {
    std::vector<float> closes{100};
    for (int t = 2; t <= 14; ++t) closes.push_back(101);
    const ComponentSeries c = compute_component_series(store_of_closes(closes), 14);
    EXPECT_EQ(c[2][13], 16.666666f);  // the rise into week 2 and the first unchanged week after it
    EXPECT_EQ(c[2][14], 0.0f);        // the rise lies before the window: week 3 does not count

    // Week 3 falls back: the unchanged weeks after it do not count.
    std::fill(closes.begin() + 2, closes.end(), 100.0f);
    EXPECT_EQ(compute_component_series(store_of_closes(closes), 13)[2][13], 8.333333f);
}

TEST(RankCorrelation, StoredValuesOfEverySum) {
    const std::pair<int, float> rows[] = {
        {0, 100.0f},    {12, 90.0f},        {24, 80.0f},        {36, 70.0f},        {48, 60.000004f},
        {60, 50.0f},    {72, 39.999996f},   {84, 30.000002f},   {96, 19.999998f},   {108, 10.000002f},
        {120, 0.0f},    {132, -10.000002f}, {144, -20.000004f}, {156, -29.999996f}, {168, -39.999996f},
        {180, -50.0f},  {192, -60.000004f}, {204, -70.00001f},  {216, -79.99999f},  {228, -90.0f},
        {240, -100.0f}, {22, 81.666664f},
    };
    for (const auto& [sum, stored] : rows) EXPECT_EQ(rank_correlation_from_sum(sum), stored) << "S = " << sum;
}

TEST(RankCorrelation, RanksFromTheCloses) {
    struct Case {
        std::vector<float> closes;  // weeks 2 to 10
        float expected;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 100.0f},
        {{9, 8, 7, 6, 5, 4, 3, 2, 1}, -100.0f},
        {{5, 5, 5, 5, 5, 5, 5, 5, 5}, -70.00001f},  // all ranks 1: S = 204
        {{3, 2, 1, 5, 4, 7, 6, 8, 9}, 90.0f},       // S = 4 + 4 + 1 + 1 + 1 + 1 = 12
    };
    for (const Case& k : cases) {
        std::vector<float> closes{50};
        closes.insert(closes.end(), k.closes.begin(), k.closes.end());
        EXPECT_EQ(compute_component_series(store_of_closes(closes), 10)[8][10], k.expected) << k.closes[0];
    }
}

// 30 weeks ranging from 100 to 110, then week 31 closes at `close`.
marketdata::PriceStore range_store(float close) {
    std::vector<Week> weeks(30, Week{105, 110, 100, 105, 1});
    weeks.push_back({105, 200, 0, close, 1});  // week 31's own high and low take no part
    return store_of(weeks);
}

TEST(RangePosition, ThirtyTwoBitStepsAndClosesOutsideTheRange) {
    const std::pair<float, float> cases[] = {
        {107, 30.000002f},  // 3 / 10 of the range from the top
        {109, 10.0f},      {103, 70.0f}, {110, 0.0f}, {100, 100.0f}, {112, -20.0f},  // above the highest high
        {95, 150.0f},                                                                // below the lowest low
    };
    for (const auto& [close, expected] : cases) {
        const ComponentSeries c = compute_component_series(range_store(close), 31);
        EXPECT_EQ(c[6][31], expected) << close;
        EXPECT_EQ(c[6][30], 0.0f);
    }
}

TEST(RangePosition, OnePriceRangeLeavesZeroAndTheRestGoesOn) {
    const ComponentSeries c =
        compute_component_series(store_of(std::vector<Week>(40, Week{100, 100, 100, 100, 1})), 40);
    for (int i = 31; i <= 40; ++i) EXPECT_EQ(c[6][i], 0.0f) << i;
    EXPECT_EQ(c[1][40], 100.0f);
    EXPECT_EQ(c[9][40], -100.0f);
}

// The highs are compared in week order: a high that is not a number is
// passed over, unless it is the first of its window, where nothing above it
// is ever found and the element stays 0.
TEST(RangePosition, AHighThatIsNotANumberCountsOnlyFirstInItsWindow) {
    auto store = composite_test::sample_store();
    store.adjusted_high[100] = std::nanf("");
    auto passed_over = store;
    passed_over.adjusted_high[100] = store.adjusted_low[100];  // never the highest
    const ComponentSeries c = compute_component_series(store, 300);
    const ComponentSeries expected = compute_component_series(passed_over, 300);
    for (int i = 101; i <= 128; ++i) EXPECT_EQ(c[6][i], expected[6][i]) << i;
    EXPECT_EQ(c[6][129], 0.0f);  // week 100 opens the window of week 129
    EXPECT_NE(expected[6][129], 0.0f);
    for (int i = 130; i <= 300; ++i) EXPECT_EQ(c[6][i], expected[6][i]) << i;
}

// Of equal highs the first in week order stays the highest: -0 before +0
// leaves -0, and a close of 0 is then -0 from the top.
TEST(RangePosition, OfEqualHighsTheFirstStays) {
    std::vector<Week> weeks(40, Week{-1, -1, -2, 0, 1});
    weeks[4].high = -0.0f;  // week 5
    weeks[5].high = 0.0f;   // week 6
    const ComponentSeries c = compute_component_series(composite_test::store_of(weeks), 31);
    EXPECT_EQ(c[6][31], 0.0f);
    EXPECT_TRUE(std::signbit(c[6][31]));
}

TEST(MovingAverageDeviation, StartsAtTwentySeven) {
    std::vector<float> closes(26, 100.0f);
    closes.push_back(126);  // average of weeks 2 to 27: 101
    const ComponentSeries c = compute_component_series(store_of_closes(closes), 27);
    EXPECT_EQ(moving_average(store_of_closes(closes), 26, 27)[26], 100.0f);
    EXPECT_EQ(c[7][26], 0.0f);
    EXPECT_EQ(c[7][27], 24.752476f);  // 25 / 101 x 100
}

TEST(MovingAverage, FollowsThe32BitRunningSum) {
    const auto store = composite_test::sample_store();
    const auto& c = store.adjusted_close;
    const Series average = moving_average(store, 26, 300);
    // The same running sum in native float arithmetic.
    float sum = 0;
    for (int t = 1; t <= 26; ++t) sum += c[t];
    EXPECT_EQ(average[26], sum / 26.0f);
    int differs_from_a_window_sum = 0;
    for (int t = 27; t <= 300; ++t) {
        sum -= c[t - 26];
        sum += c[t];
        EXPECT_EQ(average[t], sum / 26.0f) << t;
        double window = 0;
        for (int j = t - 25; j <= t; ++j) window += c[j];
        if (average[t] != static_cast<float>(window / 26)) ++differs_from_a_window_sum;
    }
    EXPECT_GT(differs_from_a_window_sum, 0);
    EXPECT_EQ(average[25], 0.0f);
    EXPECT_EQ(average[301], 0.0f);
}

TEST(VolumeAverages, FirstWindowOfFourWeeks) {
    const auto store = store_of(
        {{100, 101, 99, 100, 1}, {110, 111, 109, 110, 2}, {90, 91, 89, 90, 1}, {100, 101, 99, 100, 1}});
    const Series w4 = volume_weighted_average_from_week_one(store, 4, 4);
    const Series a4 = average_traded_value(store, 4, 4);
    EXPECT_EQ(w4[4], 102.0f);  // 510 / 5
    EXPECT_EQ(a4[4], 127.5f);  // 510 / 4
    EXPECT_EQ(w4[3], 0.0f);
    EXPECT_EQ(a4[3], 0.0f);
}

TEST(ExponentialSmoothing, MultipliesBeforeDividingAndKeepsTheSeed) {
    struct Case {
        int numerator, denominator;
        float seed, next, expected;
    };
    const Case cases[] = {
        {2, 13, 2, 15, 4},
        {1, 3, 3, 9, 5},
        {2, 6, 0, 3, 1},
        {2, 13, -2.86f, 15.73f, 1.83398896e-08f},  // times 2 / 13 would give 1.83398914e-08
    };
    for (const Case& k : cases) {
        Series input{};
        input[12] = 50;  // before the seed: not read
        input[13] = k.seed;
        input[14] = k.next;
        const Series smoothed = exponential_smoothing(
            std::array{Smoothing{input, SmoothingFactor{k.numerator, k.denominator}}}, 13, 14)[0];
        EXPECT_EQ(smoothed[12], 0.0f);
        EXPECT_EQ(smoothed[13], k.seed);
        EXPECT_EQ(smoothed[14], k.expected) << k.numerator << "/" << k.denominator;
    }
}

TEST(ExtremeDeviation, LowAtTheAverageHighAboveItAndAZeroCloseRepeats) {
    std::vector<Week> weeks(13, Week{100, 101, 99, 100, 1});
    weeks.push_back({100, 101, 99, 0, 1});     // week 14: a damaged record
    weeks.push_back({200, 201, 199, 200, 1});  // week 15: the average of weeks 3 to 15 is 100
    const auto store = store_of(weeks);
    const Series w13 = volume_weighted_average_from_week_one(store, 13, 15);
    const Series x = high_low_deviation(store, w13, 15);
    EXPECT_EQ(w13[13], 100.0f);
    EXPECT_EQ(x[13], -1.0f);  // closes at the average: the low
    EXPECT_EQ(x[14], -1.0f);  // repeats week 13
    EXPECT_EQ(w13[15], 100.0f);
    EXPECT_EQ(x[15], 101.0f);  // closes above: the high
    const ComponentSeries c = compute_component_series(store, 15);
    EXPECT_EQ(c[3][13], -1.0f);  // the seed is not smoothed
    EXPECT_EQ(c[3][14], -1.0f);
    EXPECT_EQ(c[3][15], 14.692307f);  // (101 + 1) x 2 / 13 - 1
}

TEST(VolumeComponents, SeedsAreTheRawDeviations) {
    const auto store = composite_test::sample_store();
    const ComponentSeries c = compute_component_series(store, 20);
    const Series w13 = volume_weighted_average_from_week_one(store, 13, 20);
    EXPECT_EQ(c[3][13], high_low_deviation(store, w13, 20)[13]);
    Step step;
    EXPECT_EQ(c[4][13], percent_deviation(step, average_traded_value(store, 4, 20)[13],
                                          average_traded_value(store, 13, 20)[13]));
    EXPECT_EQ(c[5][13],
              percent_deviation(step, volume_weighted_average_from_week_one(store, 4, 20)[13], w13[13]));
    for (int k : {3, 4, 5}) {
        EXPECT_NE(c[k][13], 0.0f) << k;
        EXPECT_EQ(c[k][12], 0.0f) << k;
    }
}

TEST(CandleVolumeBalance, RisingAgainstFallingVolume) {
    struct Case {
        std::vector<Week> weeks;  // weeks 2 to 7
        float expected;
    };
    const Week up{100, 111, 99, 110, 1}, down{110, 111, 99, 100, 1}, doji{100, 101, 99, 100, 1};
    Week heavy_down = down;
    heavy_down.volume = 2;
    const Case cases[] = {
        {{up, up, up, up, up, up}, 100.0f},
        {{down, doji, down, doji, down, doji}, -100.0f},  // closing at the open counts as falling
        {{up, heavy_down, up, heavy_down, up, heavy_down}, -33.333332f},
    };
    for (const Case& k : cases) {
        std::vector<Week> weeks{up};
        weeks.insert(weeks.end(), k.weeks.begin(), k.weeks.end());
        const ComponentSeries c = compute_component_series(store_of(weeks), 7);
        EXPECT_EQ(c[9][7], k.expected);
        EXPECT_EQ(c[9][6], 0.0f);
    }
}

}  // namespace
