/*
 * Runs the composite index and its component series over 300 synthetic weeks.
 * compute_component_series turns a store into one series per component, numbered from 1, and
 * compute_composite_index writes one figure per week into a series the caller supplies. That
 * series is input as well as output: weeks before 31 are not blended but become 100 minus what
 * they held. Many checks compare floats exactly, so even a changed rounding order can fail them.
 */
#include "composite/composite_index.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "composite/components.h"
#include "composite/series_operations.h"
#include "tests/composite/weekly_store.h"

namespace {

using namespace composite;
using composite_test::sample_store;

// Entry 0 is a filler, since components count from 1. The latest start, 31, is also the first week
// the composite blends.
constexpr int kFirstIndex[kComponentCount + 1] = {0, 15, 13, 13, 13, 13, 31, 27, 10, 7};

// Component k holds a value from its first index to `last` (with this data
// never exactly 0) and 0 everywhere else.
void expect_component_shape(const ComponentSeries& c, int last) {
    for (int k = 1; k <= kComponentCount; ++k)
        for (int i = 0; i <= marketdata::kLastSlot; ++i) {
            // When last comes before a component's first index, this range is empty and the whole
            // component must be 0: with last = 12 only components 8 (from 10) and 9 (from 7) hold
            // values.
            if (i >= kFirstIndex[k] && i <= last)
                EXPECT_NE(c[k][i], 0.0f) << "component " << k << " at " << i;
            else
                EXPECT_EQ(c[k][i], 0.0f) << "component " << k << " at " << i;
        }
}

TEST(CompositeIndex, WholeSeriesForSeveralLastIndices) {
    const auto store = sample_store();
    for (int last : {12, 30, 31, 300}) {
        SCOPED_TRACE(last);
        expect_component_shape(compute_component_series(store, last), last);
        Series composite{};
        compute_composite_index(store, composite, static_cast<float>(last));
        EXPECT_EQ(composite[0], 0.0f);
        for (int i = 1; i <= std::min(last, 30); ++i) EXPECT_EQ(composite[i], 100.0f) << i;
        for (int i = 31; i <= last; ++i) {
            EXPECT_GE(composite[i], 0.0f) << i;
            EXPECT_LE(composite[i], 100.0f) << i;
        }
        for (int i = last + 1; i <= marketdata::kLastSlot; ++i) EXPECT_EQ(composite[i], 0.0f) << i;
    }
}

TEST(CompositeIndex, AWeekDoesNotDependOnLaterWeeks) {
    const auto store = sample_store();
    Series up_to_31{}, up_to_300{};
    compute_composite_index(store, up_to_31, 31);
    compute_composite_index(store, up_to_300, 300);
    for (int i = 0; i <= 31; ++i) EXPECT_EQ(up_to_31[i], up_to_300[i]) << i;
    // Shows that week 31 was blended; otherwise the equality above could hold just because both
    // runs left 100 there.
    EXPECT_NE(up_to_300[31], 100.0f);
    const ComponentSeries short_run = compute_component_series(store, 40);
    const ComponentSeries full_run = compute_component_series(store, 300);
    for (int k = 1; k <= kComponentCount; ++k)
        for (int i = 0; i <= 40; ++i) EXPECT_EQ(short_run[k][i], full_run[k][i]) << k << " at " << i;
}

TEST(CompositeIndex, ScaleFreeComponentsIgnoreAPowerOfTwo) {
    const auto store = sample_store();
    auto scaled = store;
    // Multiplying by 4 changes only a float's exponent, so price ratios keep every bit and can be
    // compared exactly. A factor such as 3 would bring in rounding.
    for (int t = 1; t <= 300; ++t) {
        scaled.adjusted_open[t] *= 4;
        scaled.adjusted_high[t] *= 4;
        scaled.adjusted_low[t] *= 4;
        scaled.adjusted_close[t] *= 4;
    }
    const ComponentSeries c = compute_component_series(store, 300);
    const ComponentSeries s = compute_component_series(scaled, 300);
    for (int k : {1, 2, 6, 8, 9})
        for (int i = 0; i <= 301; ++i) EXPECT_EQ(c[k][i], s[k][i]) << k << " at " << i;
}

TEST(CompositeIndex, LastIndexOutsideTheStoreNeverRaises) {
    const auto store = sample_store();
    struct Case {
        float last;
        int written_up_to;  // 0: the output keeps its contents
    };
    // Ties end on the even week: 2.5 writes up to 2 and 31.5 up to 32, yet 1 and 1.5 write
    // nothing. 3e38, NaN and the infinities have no int value, so converting them directly would
    // be undefined.
    const Case cases[] = {
        {-1, 0},  {0, 0},    {1, 0},     {1.5f, 0},          {2.5f, 2},     {31.5f, 32},    {301, 301},
        {302, 0}, {1e9f, 0}, {3e38f, 0}, {std::nanf(""), 0}, {INFINITY, 0}, {-INFINITY, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.last);
        Series composite{};
        // 7 tells the outcomes apart: an untouched slot keeps it, an inverted one becomes 93, a
        // cleared one would be 0.
        for (int i = 0; i <= marketdata::kLastSlot; ++i) composite[i] = 7;
        EXPECT_NO_THROW(compute_composite_index(store, composite, k.last));
        EXPECT_EQ(composite[0], 7.0f);
        for (int i = 1; i <= marketdata::kLastSlot; ++i) {
            if (i > k.written_up_to)
                EXPECT_EQ(composite[i], 7.0f) << i;
            else if (i <= 30)
                EXPECT_EQ(composite[i], 93.0f) << i;  // not blended: 100 minus what was there
            else
                EXPECT_NE(composite[i], 7.0f) << i;
        }
    }
}

TEST(CompositeIndex, FailingStepsAreSkipped) {
    auto store = sample_store();
    store.adjusted_close[50] = std::nanf("");
    store.volume[120] = std::numeric_limits<double>::infinity();
    // Two closes at the float maximum overflow the 32-bit running sum.
    store.adjusted_close[200] = FLT_MAX;
    store.adjusted_close[201] = FLT_MAX;
    store.adjusted_high[250] = FLT_MAX;  // the range of the weeks that see it overflows a float
    store.adjusted_low[250] = -FLT_MAX;

    ComponentSeries c;
    ASSERT_NO_THROW(c = compute_component_series(store, 300));
    EXPECT_EQ(c[7][50], 0.0f);  // deviation of a close that is not a number
    EXPECT_NE(c[7][49], 0.0f);
    EXPECT_NE(c[7][51], 0.0f);
    for (int i = 120; i <= 125; ++i) EXPECT_EQ(c[9][i], 0.0f) << i;  // total volume infinite
    EXPECT_NE(c[9][119], 0.0f);
    EXPECT_NE(c[9][126], 0.0f);
    // The running sums skipped the infinite week, both adding and dropping it.
    EXPECT_NE(volume_weighted_average_from_week_one(store, 13, 300)[133], 0.0f);
    // With a period of 13, week 133 is the step that drops week 120. Had infinity been added to
    // the sum, subtracting it again would give NaN, and later weeks could not recover.
    EXPECT_NE(average_traded_value(store, 13, 300)[133], 0.0f);
    for (int i = 251; i <= 279; ++i) EXPECT_EQ(c[6][i], 0.0f) << i;  // week 250 lies in the range
    EXPECT_NE(c[6][280], 0.0f);
    // EXPECT_NE against 0 also passes for NaN, so finiteness needs this check of its own.
    for (int k = 1; k <= kComponentCount; ++k)
        for (int i = 0; i <= 301; ++i) EXPECT_TRUE(std::isfinite(c[k][i])) << k << " at " << i;

    Series composite{};
    EXPECT_NO_THROW(compute_composite_index(store, composite, 300));
    for (int i = 1; i <= 300; ++i) {
        EXPECT_GE(composite[i], 0.0f) << i;
        EXPECT_LE(composite[i], 100.0f) << i;
    }
}

}  // namespace
