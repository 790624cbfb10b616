// Arrays indexed 0 to 301 like the price series store. Indexing is checked:
// an index outside 0..301 raises std::out_of_range.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "numbers/numeric.h"

namespace marketdata {

inline constexpr int kFirstSlot = 0;
inline constexpr int kLastSlot = 301;
inline constexpr int kRecordCount = 300;  // data occupies 1 to 300, oldest first

template <typename T>
struct IndexedArray {
    std::array<T, kLastSlot + 1> values{};

    T& operator[](int i) { return values[checked(i)]; }
    const T& operator[](int i) const { return values[checked(i)]; }

    // Elements `first` to `last` (not before `first`), both ends checked
    // once, for the loops over a window: window(i - 8, i)[8] is element i.
    std::span<const T> window(int first, int last) const {
        return {values.data() + checked(first), values.data() + checked(last) + 1};
    }

    static std::size_t checked(int i) {
        if (i < kFirstSlot || i > kLastSlot) raise_outside(i);
        return static_cast<std::size_t>(i);
    }

    // Apart, so that the check itself stays small enough to inline in every
    // loop over a series.
    [[noreturn, gnu::cold, gnu::noinline]] static void raise_outside(int i) {
        throw std::out_of_range("series index " + std::to_string(i) + " outside 0..301");
    }
};

// A series: 32-bit floats at indices 0 to 301; elements never written stay 0.
using Series = IndexedArray<float>;

// Indices, loop bounds and window lengths are whole numbers held as 32-bit
// floats; they are converted with halves to even.
inline int to_index(float whole_number) { return numbers::round_half_even_i32(whole_number); }

}  // namespace marketdata
