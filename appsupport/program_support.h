// What every program of the tool needs around its core work: today's date
// from the system clock, and messages fit for one line.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace appsupport {

// Today's local calendar date from the system clock. Only the executables
// call it; everything below them takes today as a parameter.
std::chrono::year_month_day local_today();

// A message made fit for one line: control characters become spaces.
std::string one_line(std::string_view message);

}  // namespace appsupport
