#include "composite/scoring.h"

#include <exception>

#include "composite/checked_step.h"

namespace composite {

using marketdata::checked_divide;
using marketdata::to_float32;

namespace {

inline constexpr int kFirstScored = 13;

}  // namespace

std::optional<float> score_of(int component, float value) {
    const ScoreTable& table = kScoreTables.at(static_cast<std::size_t>(component - 1));
    const int n = table.count;
    const auto threshold = [&](int j) { return table.top_threshold - (j - 1) * table.step; };
    const double v = value;
    // Each band is tested on its own; a value that is not a number passes none.
    for (int band = 0; band <= n; ++band) {
        const bool below_upper = band == 0 || v <= threshold(band);
        const bool above_lower = band == n || v > threshold(band + 1);
        if (below_upper && above_lower) {
            const int k = table.score_rises ? n - band : band;
            return to_float32(100.0 / n * k);
        }
    }
    return std::nullopt;
}

void score_components(Series& composite_index, const ComponentSeries& components, float last_index) {
    try {
        const int last = marketdata::to_index(last_index);
        std::array<Series, kComponentCount> scores{};
        for (int k = 1; k <= kComponentCount; ++k) {
            Series& score = scores[static_cast<std::size_t>(k - 1)];
            for (int i = kFirstScored; i <= last; ++i)
                skip_failing_step([&] {
                    if (const auto value = score_of(k, components[k][i])) score[i] = *value;
                });
        }
        for (int i = kFirstBlended; i <= last; ++i)
            skip_failing_step([&] {
                // Nine 32-bit scores add up exactly in double precision.
                double sum = 0;
                for (const Series& score : scores) sum += score[i];
                composite_index[i] = to_float32(checked_divide(sum, kComponentCount));
            });
        for (int i = 1; i <= last; ++i)
            skip_failing_step([&] { composite_index[i] = to_float32(100.0 - composite_index[i]); });
    } catch (const std::exception&) {
        // An index outside the series, or a last index that is no index at
        // all: the stage ends and keeps what it has written.
    }
}

}  // namespace composite
