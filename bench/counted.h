// The instructions of what a benchmark times. scripts/bench.sh runs each
// benchmark under callgrind with the count off from the start; a Counted
// object switches it on for its lifetime, so that only the timed work is
// counted, not the setup, the warm-up or the benchmark library. Outside
// valgrind the switch is a few instructions that do nothing.
#pragma once

#include <valgrind/callgrind.h>

namespace bench {

struct Counted {
    Counted() { CALLGRIND_TOGGLE_COLLECT; }
    ~Counted() { CALLGRIND_TOGGLE_COLLECT; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
};

}  // namespace bench
