// Series operations shared by the components of the composite index.
//
// They are of the same kinds as the weekly trend helpers in series/, but not
// interchangeable with them: these averages start from week 1 whatever the
// first valid index, keep the volume and traded-value sums in 64 bits (the
// trend helper rounds its volume sum to 32 bits after every update), and a
// zero average is not tested for: the division fails and the element is
// skipped like any other failing step. Their names and the smoothing
// factor's type tell the two apart at every call.
#pragma once

#include <array>
#include <cstddef>

#include "composite/checked_step.h"
#include "marketdata/price_store.h"

namespace composite {

using marketdata::PriceStore;
using marketdata::Series;

// Running window sums: the first window is summed over weeks 1 to `window`
// (whatever `last` is) and gives the value at index `window`; from there to
// `last` the sum drops the oldest week and then adds the new one. A failing
// update leaves the sum as it was; elements below `window` stay 0.

// Volume-weighted average of the adjusted close: sum of close x volume over
// sum of volume, both sums 64-bit.
Series volume_weighted_average_from_week_one(const PriceStore& store, int window, int last);

// Average traded value: sum of volume x close (64-bit) over the window length.
Series average_traded_value(const PriceStore& store, int window, int last);

// Moving average of the adjusted close. The running sum is a 32-bit float,
// rounded after every subtraction and every addition, and so is the quotient.
Series moving_average(const PriceStore& store, int window, int last);

// (value - base) / base x 100 as a 32-bit float; fails `step` when the base
// is 0 or the result does not fit.
float percent_deviation(Step& step, double value, double base);

// The smoothing factor numerator / denominator as written: 2 over 13 is 2/13.
struct SmoothingFactor {
    constexpr explicit SmoothingFactor(int numerator, int denominator)
        : numerator(numerator), denominator(denominator) {}
    int numerator;
    int denominator;
};

// An input of exponential smoothing with its factor.
struct Smoothing {
    const Series& input;
    SmoothingFactor factor;
};

// Exponential smoothing of each input with its factor, seeded at `seed`:
// S(seed) = x(seed), then S(t) = (x(t) - S(t - 1)) x numerator / denominator
// + S(t - 1) up to `last`. The multiplication comes before the division,
// which decides the last bit. The inputs are smoothed side by side, a week
// of each in turn: a step waits on the division of its own series only, so
// the divisions of the series overlap.
template <std::size_t N>
std::array<Series, N> exponential_smoothing(const std::array<Smoothing, N>& inputs, int seed, int last) {
    std::array<Series, N> smoothed{};
    for (std::size_t k = 0; k < N; ++k) {
        Step seeding;
        seeding.write(smoothed[k], seed, seeding.float32(inputs[k].input[seed]));
    }
    for (int t = seed + 1; t <= last; ++t)
        for (std::size_t k = 0; k < N; ++k) {
            const Smoothing& s = inputs[k];
            const double previous = smoothed[k][t - 1];
            Step step;
            step.write(
                smoothed[k], t,
                step.float32(step.divide((s.input[t] - previous) * s.factor.numerator, s.factor.denominator) +
                             previous));
        }
    return smoothed;
}

}  // namespace composite
