// The exchange's closures by rule, from QuantLib's Japan calendar: the
// native build's source of the calendar.

#include <ql/time/calendars/japan.hpp>

#include "exchangecalendar/exchange_calendar.h"

namespace exchangecalendar {

namespace chrono = std::chrono;

namespace {

// Both libraries count months from 1, so the number carries over without an offset; chrono's day
// and month convert explicitly to unsigned, hence the double casts.
QuantLib::Date to_quantlib(chrono::year_month_day date) {
    return {static_cast<QuantLib::Day>(static_cast<unsigned>(date.day())),
            static_cast<QuantLib::Month>(static_cast<unsigned>(date.month())), static_cast<int>(date.year())};
}

chrono::year_month_day from_quantlib(const QuantLib::Date& date) {
    return {chrono::year{date.year()}, chrono::month{static_cast<unsigned>(date.month())},
            chrono::day{static_cast<unsigned>(date.dayOfMonth())}};
}

}  // namespace

std::vector<chrono::year_month_day> exchange_closures(chrono::year year) {
    // Checked before QuantLib is asked, so a year such as 2006 raises instead of getting closures
    // from rules that do not hold for it.
    require_calendar_year(year);
    // Both end dates count, so a weekday 31 December is listed; a holiday falling on a weekend is
    // not.
    const std::vector<QuantLib::Date> closed =
        QuantLib::Japan().holidayList(to_quantlib(year / chrono::January / 1),
                                      to_quantlib(year / chrono::December / 31), /*includeWeekEnds=*/false);
    std::vector<chrono::year_month_day> days;
    for (const QuantLib::Date& date : closed) days.push_back(from_quantlib(date));
    return days;
}

}  // namespace exchangecalendar
