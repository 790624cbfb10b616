#include "composite/scoring.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "composite/checked_step.h"

namespace composite {

using marketdata::to_float32;

namespace {

inline constexpr int kFirstScored = 13;

// A score table worked out once: the stored score of every band.
class Ladder {
public:
    explicit Ladder(const ScoreTable& table) : table_(table) {
        for (int band = 0; band <= table.count; ++band) {
            const int k = table.score_rises ? table.count - band : band;
            scores_[static_cast<std::size_t>(band)] = to_float32(100.0 / table.count * k);
        }
    }

    std::optional<float> score(float value) const {
        const double v = value;
        // A value that is not a number falls in no band.
        if (std::isnan(v)) return std::nullopt;
        // The value's band is the count of thresholds at or above it. They
        // are whole numbers, so v <= Tj exactly when ceil(v) <= Tj, and the
        // count follows from T1 - ceil(v) and the spacing; values beyond the
        // ladder are taken one step beyond its ends first.
        const int n = table_.count;
        const double within = std::clamp(v, static_cast<double>(table_.top_threshold - n * table_.step),
                                         static_cast<double>(table_.top_threshold + table_.step));
        int ceiling = static_cast<int>(within);  // towards zero
        if (ceiling < within) ++ceiling;
        const int below_top = table_.top_threshold - ceiling;
        const int band = below_top < 0 ? 0 : std::min(n, below_top / table_.step + 1);
        return scores_[static_cast<std::size_t>(band)];
    }

private:
    static constexpr int kMostThresholds = std::ranges::max(kScoreTables, {}, &ScoreTable::count).count;

    const ScoreTable& table_;
    std::array<float, kMostThresholds + 1> scores_{};
};

const ScoreTable& table_of(int component) { return kScoreTables.at(static_cast<std::size_t>(component - 1)); }

}  // namespace

std::optional<float> score_of(int component, float value) { return Ladder(table_of(component)).score(value); }

void score_components(Series& composite_index, const ComponentSeries& components, const float& last_index) {
    try {
        const int last = marketdata::to_index(last_index);
        std::array<Series, kComponentCount> scores{};
        for (int k = 1; k <= kComponentCount; ++k) {
            const Ladder ladder(table_of(k));
            Series& score = scores[static_cast<std::size_t>(k - 1)];
            for (int i = kFirstScored; i <= last; ++i)
                if (const auto value = ladder.score(components[k][i])) score[i] = *value;
        }
        for (int i = kFirstBlended; i <= last; ++i) {
            // Nine 32-bit scores add up exactly in double precision.
            double sum = 0;
            for (const Series& score : scores) sum += score[i];
            Step step;
            step.write(composite_index, i, step.float32(step.divide(sum, kComponentCount)));
        }
        for (int i = 1; i <= last; ++i) {
            Step step;
            step.write(composite_index, i, step.float32(100.0 - composite_index[i]));
        }
    } catch (const std::exception&) {
        // An index outside the series, or a last index that is no index at
        // all: the stage ends and keeps what it has written.
    }
}

}  // namespace composite
