// The exchange's closures from the table the native build wrote from its
// rules: the web build's source of the calendar, which has no QuantLib.

#include "exchangecalendar/exchange_calendar.h"

namespace exchangecalendar {

namespace chrono = std::chrono;

namespace {

struct Closure {
    int year;
    unsigned month, day;
};

// Every closure of kFirstCalendarYear to kLastCalendarYear, in date order.
constexpr Closure kClosures[] = {
#include "exchange_closures.inc"
};

}  // namespace

std::vector<chrono::year_month_day> exchange_closures(chrono::year year) {
    require_calendar_year(year);
    std::vector<chrono::year_month_day> days;
    for (const Closure& closure : kClosures)
        if (chrono::year{closure.year} == year)
            days.push_back(year / chrono::month{closure.month} / chrono::day{closure.day});
    return days;
}

}  // namespace exchangecalendar
