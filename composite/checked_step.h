// The failure rule of the composite index stages: a step that overflows or
// divides by zero is skipped and the stage goes on; any other error (an index
// outside a series) passes on and ends the stage.
#pragma once

#include <cmath>
#include <optional>

#include "numbers/numeric.h"

namespace composite {

// One step: computing one element, updating one running sum or writing one
// seed. Its conversions and divisions make the checks of the checked
// helpers, but a failed check marks the step failed instead of raising (the
// loops stay free of exceptions); a failed step writes nothing, so whatever
// it was about to write keeps its value. What a failed operation returns is
// never written.
class Step {
public:
    float float32(double value) {
        const std::optional<float> stored = numbers::float32_if_fits(value);
        return stored ? *stored : fail();
    }

    double divide(double dividend, double divisor) {
        const std::optional<double> quotient = numbers::quotient_if_defined(dividend, divisor);
        return quotient ? *quotient : fail();
    }

    // A 64-bit sum fails like a 32-bit value: once it overflows or meets a
    // value that is not a number.
    double float64(double value) { return std::isfinite(value) ? value : fail(); }

    // Element `index` of `series` takes `value` unless the step failed; a
    // failed step does not touch the series at all.
    template <typename Series, typename Value>
    void write(Series& series, int index, Value value) const {
        if (!failed_) series[index] = value;
    }

    // A running sum takes `value` unless the step failed.
    template <typename Value>
    void write(Value& sum, Value value) const {
        if (!failed_) sum = value;
    }

private:
    // What a failed operation gives; it is never written. Kept apart, so
    // that every check stays a branch the processor predicts, rather than a
    // selection of values whose comparison each sum would wait on.
    [[gnu::cold, gnu::noinline]] int fail() {
        failed_ = true;
        return 0;
    }

    bool failed_ = false;
};

}  // namespace composite
