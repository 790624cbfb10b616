// The scoring stage of the composite index: every component value is scored
// 0 to 100 through its component's table, the nine scores of a week are
// averaged, and the composite index is 100 minus that mean.
#pragma once

#include <array>
#include <optional>

#include "composite/components.h"

namespace composite {

// A score table: n whole-number thresholds T1 > T2 > ... > Tn, evenly spaced,
// cutting the number line into n + 1 bands numbered from the top. Band 0 is
// v > T1, band j is T(j+1) < v <= Tj, band n is v <= Tn: a value on a
// threshold takes the band below it. Band j scores (100 / n) x k with k = j,
// or k = n - j where the score rises with the value.
struct ScoreTable {
    int top_threshold;  // T1
    int step;           // T(j+1) = Tj - step
    int count;          // n
    bool score_rises;
};

// The first week whose composite index is a blend of the nine scores; the
// weeks before it are not blended and hold 100 minus what the caller's series
// held there: 100 for a series of zeros.
inline constexpr int kFirstBlended = 31;

// Component k's table at k - 1. A high value scores low in every table: the
// range position alone runs the other way (0 with the close at the top of its
// range), so its score rises with the value.
inline constexpr std::array<ScoreTable, kComponentCount> kScoreTables{{
    {90, 10, 9, false},   // 1 relative strength
    {90, 10, 9, false},   // 2 psychological line
    {12, 2, 13, false},   // 3 smoothed extreme deviation
    {30, 5, 13, false},   // 4 smoothed traded-value deviation
    {8, 2, 9, false},     // 5 smoothed average spread
    {90, 10, 9, true},    // 6 range position
    {30, 5, 13, false},   // 7 moving-average deviation
    {90, 10, 19, false},  // 8 rank correlation
    {90, 10, 19, false},  // 9 candle volume balance
}};

// The stored score of the band of component `component` (1 to 9) into which
// `value` falls; nothing for a value in no band (not a number).
std::optional<float> score_of(int component, float value);

// The scoring stage: scores every component from index 13 to the last index,
// writes the mean of the nine scores at 31 to the last index into
// `composite_index`, then turns indices 1 to the last index into 100 minus
// their value. Indices it does not blend keep what the caller supplied. Never
// raises: a failing step is skipped, an index outside the series ends the
// stage with what was written so far.
void score_components(Series& composite_index, const ComponentSeries& components, float last_index);

}  // namespace composite
