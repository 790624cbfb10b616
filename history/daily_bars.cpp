/*
 * Looks up dates in a list of bars by binary search, which needs the bars sorted by date.
 * holds_day relies on days_through and checks the bar just before its result.
 */
#include "history/daily_bars.h"

#include <algorithm>
#include <iterator>

namespace history {

namespace chrono = std::chrono;

std::vector<DailyBar>::const_iterator days_through(const std::vector<DailyBar>& days,
                                                   chrono::year_month_day date) {
    return std::upper_bound(days.begin(), days.end(), date,
                            [](chrono::year_month_day d, const DailyBar& day) { return d < day.date; });
}

bool holds_day(const std::vector<DailyBar>& days, chrono::year_month_day date) {
    const auto after = days_through(days, date);
    // The begin test must come first: an empty list, or a date before all bars, has no previous
    // bar.
    return after != days.begin() && std::prev(after)->date == date;
}

}  // namespace history
