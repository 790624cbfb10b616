/*
 * Turns clock readings into local calendar dates and timer lengths through the C library's time
 * zone rules, and compares two clocks to notice a jump.
 */
#include "appsupport/day_clock.h"

#include <ctime>

namespace appsupport {

namespace chrono = std::chrono;

namespace {

std::tm local_time(chrono::system_clock::time_point when) {
    const std::time_t seconds = chrono::system_clock::to_time_t(when);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return local;
}

}  // namespace

Clock system_clock() {
    return [] { return chrono::system_clock::now(); };
}

chrono::year_month_day local_date(chrono::system_clock::time_point when) {
    const std::tm local = local_time(when);
    // tm counts years from 1900 and months from 0: tm_year 126 with tm_mon 0 is January 2026.
    return chrono::year{local.tm_year + 1900} / chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
           chrono::day{static_cast<unsigned>(local.tm_mday)};
}

chrono::milliseconds until_local_midnight(chrono::system_clock::time_point when) {
    std::tm midnight = local_time(when);
    midnight.tm_mday += 1;  // mktime carries it into the next month and year
    midnight.tm_hour = midnight.tm_min = midnight.tm_sec = 0;
    midnight.tm_isdst = -1;  // whatever offset holds at that midnight
    // mktime reads the fields as local time: from 31 December, day 32 becomes 1 January.
    // Subtracting real time points, not clock fields, counts a shifted hour correctly.
    const auto next = chrono::system_clock::from_time_t(std::mktime(&midnight));
    return chrono::ceil<chrono::milliseconds>(next - when);
}

bool clock_jumped(chrono::system_clock::duration wall_moved, chrono::steady_clock::duration steady_moved) {
    const auto apart = chrono::duration_cast<chrono::milliseconds>(wall_moved) -
                       chrono::duration_cast<chrono::milliseconds>(steady_moved);
    // The absolute value catches a clock set back as well as forward: 5000 ms against 6000 ms is a
    // jump, 5000 against 5999 is not.
    return chrono::abs(apart) >= chrono::seconds(1);
}

}  // namespace appsupport
