// The local calendar day of a clock, and when it next changes. A window left
// open counts its SQ days from the clock's date; the clock is a parameter so
// that tests can set it anywhere and move it.
#pragma once

#include <chrono>
#include <functional>

namespace appsupport {

// The wall clock a program reads.
using Clock = std::function<std::chrono::system_clock::time_point()>;

// The system's own clock, which the executables pass.
Clock system_clock();

// The local calendar date at `when`.
std::chrono::year_month_day local_date(std::chrono::system_clock::time_point when);

// The time from `when` to the next local midnight, rounded up to the next
// millisecond, so that a timer of this length ends on the new day. Local
// midnight follows the time zone's rules: a day that gains or loses an hour is
// that much longer or shorter.
std::chrono::milliseconds until_local_midnight(std::chrono::system_clock::time_point when);

// Whether the wall clock moved apart from the steady clock between two
// readings of both, by a second or more: the clock was set, the time zone
// changed its offset, or the machine slept (the steady clock stands still
// while it does).
bool clock_jumped(std::chrono::system_clock::duration wall_moved,
                  std::chrono::steady_clock::duration steady_moved);

}  // namespace appsupport
