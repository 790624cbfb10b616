// The Japanese exchange's calendar of any year, by rule: the national
// holidays with their substitute and in-between days, and the exchange's own
// closures on 1/2, 1/3 and 12/31. The rules are QuantLib's Japan calendar;
// the web build has no QuantLib and reads a table of every year's closures
// that the native build writes from the rules (`write-exchange-closures`).
// Only the importer and the sample generator link this library, the panel
// reads the `holidays` file they write.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "calendar/trading_calendar.h"

namespace exchangecalendar {

// The years the rules hold for: today's holiday law (its substitute days)
// dates from 2007, and the equinox formula holds to 2099.
inline constexpr std::chrono::year kFirstCalendarYear{2007};
inline constexpr std::chrono::year kLastCalendarYear{2099};

// Raises std::out_of_range naming the years covered when `year` is not one
// of them.
void require_calendar_year(std::chrono::year year);

// The days of `year` on which the exchange is closed though they are
// weekdays, in date order. A year outside the rules' years raises
// std::out_of_range.
std::vector<std::chrono::year_month_day> exchange_closures(std::chrono::year year);

// The trading calendar of the years `first` to `last`: their
// exchange_closures. A year outside the rules' years raises
// std::out_of_range.
calendar::TradingCalendar trading_calendar(std::chrono::year first, std::chrono::year last);

// Whether the exchange trades on `day`: a weekday that is not closed. A day
// outside the rules' years raises std::out_of_range.
bool is_trading_day(std::chrono::sys_days day);

// The `holidays` file of the panel for `year`: the exchange_closures as
// month/day items, one a line ("1/1\n1/2\n...").
std::string holidays_file_text(std::chrono::year year);

}  // namespace exchangecalendar
