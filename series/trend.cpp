#include "series/trend.h"

#include "marketdata/data_file.h"
#include "numbers/numeric.h"

namespace series {

using marketdata::DataError;
using marketdata::kFirstSlot;
using marketdata::kLastSlot;
using marketdata::kRecordCount;
using marketdata::to_index;
using numbers::checked_divide;
using numbers::to_float32;

Series weekly_trend(const PriceStore& store) {
    Series average, deviation, trend;
    volume_weighted_average_from_first_valid(store, kTrendWindow, average);
    extreme_deviation(store, kTrendWindow, average, deviation);
    exponential_smoothing(store, kTrendWindow, deviation, trend, SmoothingPeriod{2, 12});
    return trend;
}

void volume_weighted_average_from_first_valid(const PriceStore& store, float window, Series& average) {
    const int n = to_index(window);
    const int first = to_index(store.first_valid_index);
    const int last = to_index(store.last_index);
    const int first_output = first + n - 1;
    if (first_output > last) return;

    const Series& close = store.adjusted_close;
    const auto& volume = store.volume;
    // The traded value sum stays in 64 bits; the volume sum is a 32-bit float
    // rounded at every update, and the averages follow that rounded sum.
    double traded = 0;
    float volume_sum = 0;
    for (int i = first; i <= first_output; ++i) {
        traded += close[i] * volume[i];
        volume_sum = to_float32(volume_sum + volume[i]);
    }
    average[first_output] = to_float32(checked_divide(traded, volume_sum));

    // Slide the window: take out the period that leaves it, add the one that enters.
    for (int j = first_output + 1; j <= last; ++j) {
        traded = (traded - close[j - n] * volume[j - n]) + close[j] * volume[j];
        volume_sum = to_float32(volume_sum - volume[j - n] + volume[j]);
        average[j] = to_float32(checked_divide(traded, volume_sum));
    }
}

void extreme_deviation(const PriceStore& store, float start, const Series& average, Series& deviation) {
    const int last = to_index(store.last_index);
    for (int i = to_index(start); i <= last; ++i) {
        const double base = average[i];
        if (base == 0) continue;  // no average yet
        // The high when the period closed above its average, the low otherwise.
        const double extreme =
            base < store.adjusted_close[i] ? store.adjusted_high[i] : store.adjusted_low[i];
        deviation[i] = to_float32((extreme - base) / base * 100);
    }
}

void exponential_smoothing(const PriceStore& store, float window, const Series& input, Series& smoothed,
                           SmoothingPeriod factor) {
    const int first = to_index(store.first_valid_index);
    const int seed = first + to_index(window) - 1;
    // The seed is written even past the last index, so it must lie in the
    // series; it does not when the store has (almost) no closes.
    if (seed < kFirstSlot || seed > kLastSlot) {
        if (first > kRecordCount) throw DataError("終値が一つもありません");
        throw DataError("終値のある期間が足りません（最初の終値が " + std::to_string(first) +
                        " 本目、平滑化の起点が " + std::to_string(seed) + " 本目）");
    }
    smoothed[seed] = input[seed];

    const int last = to_index(store.last_index);
    const double divisor = static_cast<double>(factor.period) + 1;
    for (int i = seed + 1; i <= last; ++i) {
        const double previous = smoothed[i - 1];
        smoothed[i] =
            to_float32(checked_divide((input[i] - previous) * factor.numerator, divisor) + previous);
    }
}

std::string choose_trend_mark(const Series& trend, float last_index) {
    // With a last index below 2 the first compared slots lie before the
    // series; they read as 0 like the never-written slot 0, so a store of one
    // or no week shows no change.
    const auto at = [&trend](int i) { return i < kFirstSlot ? 0.0f : trend[i]; };
    const int last = to_index(last_index);
    const float x = at(last - 2);
    const float y = at(last - 1);
    const float z = at(last);

    if (x > y && y <= z) return "Ｖ";  // fell, then rose or held
    if (x < y && y >= z) return "∧";   // rose, then fell or held
    if (y < z) return "↑";
    if (y > z) return "↓";
    return "－";
}

}  // namespace series
