/*
 * Pins down how a component's value becomes a score and how one week's scores become the
 * composite. score_of counts the thresholds at or above the value and turns that band into a share
 * of 100; score_components averages the scores of week 31 and stores 100 minus the average, while
 * weeks 1 to 30 are only inverted. The ladder tests take their thresholds from kScoreTables
 * itself, so it is the literal cases that hold the thresholds in place.
 */
#include "composite/scoring.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace composite;

struct EdgeCase {
    int component;
    float value;
    float score;
};

TEST(ScoreOf, ValuesOnAThresholdTakeTheBandBelow) {
    // Component 3 has 13 thresholds, from 12 down to -12 in steps of 2. The value 12 is at or
    // below one of them and scores 100 / 13 = 7.6923075, the next float above 12 is below none and
    // scores 0, and -11.999999 misses only the last, giving 12 / 13 of 100. Component 6 runs the
    // other way: 90 scores 8 / 9 of 100 and 90.5 scores 100.
    const EdgeCase cases[] = {
        {3, 12.0f, 7.6923075f},
        {3, 12.000001f, 0.0f},
        {5, 8.0f, 11.111111f},
        {4, -30.0f, 100.0f},
        {1, 90.0f, 11.111111f},
        {1, 10.0f, 100.0f},
        {2, 90.0f, 11.111111f},
        {2, 10.0f, 100.0f},
        {6, 90.0f, 88.888885f},
        {6, 90.5f, 100.0f},
        {6, 10.0f, 0.0f},
        {6, -0.5f, 0.0f},
        {6, 150.0f, 100.0f},
        {6, 30.000002f, 33.333332f},
        {6, 70.0f, 66.666664f},
        {2, 50.0f, 55.555557f},
        {2, 100.0f, 0.0f},
        {8, 100.0f, 0.0f},
        {8, 90.0f, 5.263158f},
        {8, 0.0f, 52.63158f},
        {8, -90.0f, 100.0f},
        {8, 60.000004f, 15.789474f},
        {8, 39.999996f, 31.578947f},
        {9, 0.0f, 52.63158f},
        {9, 100.0f, 0.0f},
        {9, -100.0f, 100.0f},
        {1, 50.0f, 55.555557f},
        {1, 100.0f, 0.0f},
        {7, 30.0f, 7.6923075f},
        {7, -30.000002f, 100.0f},
        {5, -8.0f, 100.0f},
        {3, -11.999999f, 92.30769f},
    };
    for (const EdgeCase& c : cases)
        EXPECT_EQ(score_of(c.component, c.value), c.score) << c.component << ": " << c.value;
}

TEST(ScoreOf, EveryBandScoresTheRoundedShareOfItsLadder) {
    const std::vector<float> ninths{0,          11.111111f, 22.222221f, 33.333332f, 44.444443f,
                                    55.555557f, 66.666664f, 77.77778f,  88.888885f, 100};
    const std::vector<float> thirteenths{0,         7.6923075f, 15.384615f, 23.076923f, 30.76923f,
                                         38.46154f, 46.153847f, 53.846153f, 61.53846f,  69.23077f,
                                         76.92308f, 84.61539f,  92.30769f,  100};
    const std::vector<float> nineteenths{0,          5.263158f,  10.526316f, 15.789474f, 21.052631f,
                                         26.31579f,  31.578947f, 36.842106f, 42.105263f, 47.36842f,
                                         52.63158f,  57.894737f, 63.157894f, 68.42105f,  73.68421f,
                                         78.947365f, 84.210526f, 89.47369f,  94.73684f,  100};
    for (int component = 1; component <= kComponentCount; ++component) {
        const ScoreTable& table = kScoreTables[static_cast<std::size_t>(component - 1)];
        const int n = table.count;
        const auto& ladder = n == 9 ? ninths : n == 13 ? thirteenths : nineteenths;
        // A count other than 9 or 13 falls through to the nineteenths, so this stops a table of
        // some other size before the ladder is indexed.
        ASSERT_EQ(ladder.size(), static_cast<std::size_t>(n + 1));
        for (int band = 0; band <= n; ++band) {
            // Band 0 lies above the top threshold, band j on threshold j.
            const int value =
                band == 0 ? table.top_threshold + 1 : table.top_threshold - (band - 1) * table.step;
            // A rising table counts from the other end: with 9 thresholds, band 1 gives k = 8 and
            // a score of 88.888885.
            const int k = table.score_rises ? n - band : band;
            const auto score = score_of(component, static_cast<float>(value));
            ASSERT_TRUE(score.has_value());
            EXPECT_EQ(*score, ladder[static_cast<std::size_t>(k)]) << component << ", band " << band;
            EXPECT_EQ(*score, static_cast<float>(100.0 * k / n)) << component << ", band " << band;
        }
    }
}

// The band of a value is the count of thresholds at or above it: checked
// around every threshold, between them, beyond the ladder and at infinity.
TEST(ScoreOf, TheBandCountsTheThresholdsAtOrAboveTheValue) {
    std::mt19937 random(20261213);
    std::uniform_real_distribution<float> anywhere(-250, 250);
    for (int component = 1; component <= kComponentCount; ++component) {
        const ScoreTable& table = kScoreTables[static_cast<std::size_t>(component - 1)];
        // 1e-30f lies above a threshold of 0 but would vanish in a subtraction from a larger
        // number, so it catches a band worked out by rounded arithmetic instead of by comparison.
        std::vector<float> values = {INFINITY, -INFINITY, FLT_MAX, -FLT_MAX, 0.0f, -0.0f, 1e-30f, -1e-30f};
        // j = 0 and j = count + 1 add one step beyond either end of the ladder, where the band
        // must stay at 0 or at count.
        for (int j = 0; j <= table.count + 1; ++j) {
            const float t = static_cast<float>(table.top_threshold - (j - 1) * table.step);
            values.insert(values.end(),
                          {t, std::nextafter(t, INFINITY), std::nextafter(t, -INFINITY), t + 0.5f, t - 0.5f});
        }
        for (int n = 0; n < 2000; ++n) values.push_back(anywhere(random));
        for (const float value : values) {
            // Counts the slow, obvious way as a reference: with thresholds 90, 80, ... 10, the
            // value 45 is at or below five of them, so its band is 5.
            int band = 0;
            for (int j = 1; j <= table.count; ++j)
                band += value <= table.top_threshold - (j - 1) * table.step;
            const int k = table.score_rises ? table.count - band : band;
            // Divides before multiplying, unlike the ladder test's 100.0 * k / n; both orders must
            // round to the same float.
            EXPECT_EQ(score_of(component, value), static_cast<float>(100.0 / table.count * k))
                << component << ": " << value;
        }
    }
}

TEST(ScoreOf, NotANumberFallsInNoBand) {
    // NaN compares false with each threshold, so plain counting would give band 0 and a
    // real-looking score of 0 or 100. The result must be empty instead.
    for (int component = 1; component <= kComponentCount; ++component)
        EXPECT_FALSE(score_of(component, std::nanf("")).has_value()) << component;
}

// Every component holds `values[k - 1]` from index 13 to 31.
ComponentSeries components_of(const std::vector<float>& values) {
    ComponentSeries components;
    for (int k = 1; k <= kComponentCount; ++k)
        for (int i = 13; i <= 31; ++i) components[k][i] = values[static_cast<std::size_t>(k - 1)];
    return components;
}

TEST(ScoreComponents, BlendsTheNineScoresAndInverts) {
    const std::vector<float> values{55.0f, 72.5f, 1.5f, -7.0f, 3.0f, 65.0f, 12.0f, 25.0f, -45.0f};
    double sum = 0;
    for (int k = 1; k <= kComponentCount; ++k) sum += *score_of(k, values[static_cast<std::size_t>(k - 1)]);
    EXPECT_EQ(sum, 415.65451431274414);
    EXPECT_EQ(static_cast<float>(sum / 9), 46.183834f);

    ComponentSeries components = components_of(values);
    // Week 31 keeps its values, so a blend that also read earlier weeks would miss the expected
    // figure.
    for (int k = 1; k <= kComponentCount; ++k)
        for (int i = 13; i <= 30; ++i) components[k][i] = 1000.0f * (i % 2 == 0 ? 1 : -1);  // never blended
    Series composite{};
    composite[5] = 40;  // not blended: enters the inversion as supplied
    score_components(composite, components, 31);
    // 100 - 46.183834, the inverted average from above.
    EXPECT_EQ(composite[31], 53.816166f);
    for (int i = 1; i <= 30; ++i) EXPECT_EQ(composite[i], i == 5 ? 60.0f : 100.0f) << i;
    EXPECT_EQ(composite[0], 0.0f);
    EXPECT_EQ(composite[32], 0.0f);
}

TEST(ScoreComponents, AllScoresAtTheEnds) {
    // A high value scores 0 in every table but the range position's.
    const std::vector<float> lowest_scores{100, 100, 100, 100, 100, -100, 100, 100, 100};
    // -100 lies below the lowest threshold of its components, so all nine score 100 and the
    // composite is 100 - 100 = 0.
    const std::vector<float> highest_scores{0, 0, -100, -100, -100, 100, -100, -100, -100};
    const std::pair<const std::vector<float>*, float> cases[] = {{&lowest_scores, 100.0f},
                                                                 {&highest_scores, 0.0f}};
    for (const auto& [values, expected] : cases) {
        Series composite{};
        score_components(composite, components_of(*values), 31);
        EXPECT_EQ(composite[31], expected);
    }
}

TEST(ScoreComponents, LastIndexBeyondTheSeriesEndsQuietly) {
    const ComponentSeries components = components_of({50, 50, 0, 0, 0, 50, 0, 0, 0});
    for (float last : {302.0f, 1e9f, std::nanf(""), INFINITY}) {
        Series composite{};
        // A finished run would replace the 7 with a blended figure, and one that only inverted
        // would leave 93, so 7 proves that neither step reached week 31.
        composite[31] = 7;
        EXPECT_NO_THROW(score_components(composite, components, last)) << last;
        EXPECT_EQ(composite[31], 7.0f) << last;  // ended while scoring, before the blend
    }
}

}  // namespace
