#include "composite/scoring.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "composite/checked_step.h"

namespace composite {

using numbers::to_float32;

namespace {

inline constexpr int kFirstScored = 13;

// A score table worked out once: the stored score of every whole number
// from one step below the lowest threshold to one step above the highest.
// The thresholds are whole numbers, so v <= Tj exactly when ceil(v) <= Tj:
// a value scores as the whole number at or above it, and values beyond the
// ladder score as its ends.
class Ladder {
public:
    explicit Ladder(const ScoreTable& table)
        : lowest_(table.top_threshold - table.count * table.step),
          highest_(table.top_threshold + table.step) {
        const int n = table.count;
        // A number's band is the count of thresholds at or above it: from
        // the top down, every threshold reached starts the next band.
        int band = 0;
        float score = band_score(table, band);
        for (int whole = highest_; whole >= lowest_; --whole) {
            if (band < n && whole <= table.top_threshold - band * table.step)
                score = band_score(table, ++band);
            scores_[static_cast<std::size_t>(whole - lowest_)] = score;
        }
    }

    std::optional<float> score(float value) const {
        const double v = value;
        // A value that is not a number falls in no band.
        if (std::isnan(v)) return std::nullopt;
        const double within = std::clamp(v, static_cast<double>(lowest_), static_cast<double>(highest_));
        int ceiling = static_cast<int>(within);  // towards zero
        if (ceiling < within) ++ceiling;
        return scores_[static_cast<std::size_t>(ceiling - lowest_)];
    }

private:
    static float band_score(const ScoreTable& table, int band) {
        const int k = table.score_rises ? table.count - band : band;
        return to_float32(100.0 / table.count * k);
    }

    static constexpr int kMostWholeNumbers = [] {
        int most = 0;
        for (const ScoreTable& table : kScoreTables)
            most = std::max(most, (table.count + 1) * table.step + 1);
        return most;
    }();

    int lowest_, highest_;
    std::array<float, kMostWholeNumbers> scores_{};
};

const ScoreTable& table_of(int component) { return kScoreTables.at(static_cast<std::size_t>(component - 1)); }

}  // namespace

std::optional<float> score_of(int component, float value) { return Ladder(table_of(component)).score(value); }

void score_components(Series& composite_index, const ComponentSeries& components, float last_index) {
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
