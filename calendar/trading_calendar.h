// The exchange's trading calendar: whether a day is a business day, the
// business days between two dates, and the moves of a day the exchange is
// closed on: one day back, or back to the business day before. A calendar
// is built from the `holidays` file of a data folder (read once, its items
// dated into the year of each day looked up), from a table of closures by
// date (the exchange calendar by rule makes one) or from a history of bars
// (a weekday without a bar is closed). Weekends are always closed.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "calendar/date_fields.h"

namespace calendar {

// One item of the `holidays` file, a month and day closed in every year.
struct HolidayItem {
    std::string text;  // as written, for error messages
    // The item's month and day; none when it reads as no month and day
    // numbers (empty, text). Whether they are a date depends on the year.
    std::optional<DateFields> month_day;
};

struct TradingCalendar {
    std::string holidays_path;                          // the file the holidays came from, for error messages
    std::vector<HolidayItem> holidays;                  // in the file's order, at most kHolidaySlots
    std::vector<std::chrono::year_month_day> closures;  // closed weekdays by date, in date order
    // The days of a history of bars, in date order: a weekday up to the last
    // of them that is not one is closed; the days after it are not.
    std::vector<std::chrono::year_month_day> bar_days;
};

// The `holidays` file holds up to this many items.
inline constexpr std::size_t kHolidaySlots = 30;

// The path of the `holidays` file of the data folder prefix `data_folder`.
std::string holidays_path(const std::string& data_folder);

// The calendar of the `holidays` file of the data folder (the folder path
// ends in its separator), read once. A missing file or a 31st item raises
// marketdata::DataError; an empty file gives weekends alone. An item that is
// no date of the year of a day looked up fails at that look-up (find_holiday).
TradingCalendar read_holidays(const std::string& data_folder);

// The slot (1 for the first item) of the first holiday, in the file's
// order, whose date in the year of `date` is `date`, or none. An item
// reached on the way that is no valid date of that year (an empty item,
// text, 4/31, 2/29 in a common year) raises marketdata::DataError; items
// after a match are not examined.
std::optional<int> find_holiday(const TradingCalendar& calendar, std::chrono::year_month_day date);

// Whether the exchange trades on `day`: a weekday that is no holiday, no
// closure and, within a history of bars, holds a bar. The holidays are only
// looked up for weekdays, with find_holiday's errors.
bool is_business_day(const TradingCalendar& calendar, std::chrono::year_month_day day);

// The business days after `from` up to and including `to`; 0 when `to` is
// not after `from`.
int business_days_after(const TradingCalendar& calendar, std::chrono::year_month_day from,
                        std::chrono::year_month_day to);

// `day`, or the calendar day before it when `day` is no business day. The
// day before is not looked up: a day moves back one day at most.
std::chrono::year_month_day day_before_if_closed(const TradingCalendar& calendar,
                                                 std::chrono::year_month_day day);

// `day`, or the nearest business day before it when `day` is no business
// day: the days before are looked up until one trades. A history of bars has
// no business day before its first bar: a walk that reaches that far raises
// std::out_of_range.
std::chrono::year_month_day business_day_before_if_closed(const TradingCalendar& calendar,
                                                          std::chrono::year_month_day day);

}  // namespace calendar
