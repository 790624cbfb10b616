// A security's trading days, oldest first, as a price history gives them.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

namespace history {

struct DailyBar {
    std::chrono::year_month_day date;
    float open = 0, high = 0, low = 0, close = 0;  // as stored: 32-bit, above 0
    double volume = 0;                             // 0 when the file has no Volume column
};

// Whether `days`, oldest first, hold a bar of `date`.
bool holds_day(const std::vector<DailyBar>& days, std::chrono::year_month_day date);

// The first bar of `days`, oldest first, after `date`, or the end.
std::vector<DailyBar>::const_iterator days_through(const std::vector<DailyBar>& days,
                                                   std::chrono::year_month_day date);

// One security's days.
struct Security {
    int code;
    std::vector<DailyBar> days;                                     // oldest first
    std::optional<std::chrono::year_month_day> latest_before_1970;  // of the days left out
};

}  // namespace history
