// The failure rule of the composite index stages: a step that overflows or
// divides by zero is skipped and the stage goes on; any other error (an index
// outside a series) passes on and ends the stage.
#pragma once

#include <cmath>

#include "marketdata/numeric.h"

namespace composite {

// Runs one step: computing one element, updating one running sum or writing
// one seed. When the step raises ArithmeticError, whatever it was about to
// write keeps its value.
template <typename Step>
void skip_failing_step(Step&& step) {
    try {
        step();
    } catch (const marketdata::ArithmeticError&) {
    }
}

// A 64-bit sum fails like a 32-bit value: once it overflows or meets a value
// that is not a number, the step that produced it is skipped.
inline double to_float64(double value) {
    if (!std::isfinite(value)) throw marketdata::ArithmeticError("value beyond the 64-bit float range");
    return value;
}

}  // namespace composite
