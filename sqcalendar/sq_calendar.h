// The SQ days of three consecutive contract months and the next weekly SQ
// days on the trading calendar, and the trading days to them.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "calendar/trading_calendar.h"

namespace sqcalendar {

// A close more trading days than this before today is old data.
inline constexpr int kCurrentTradingDays = 5;

// Whether the close of `close_date` is more than kCurrentTradingDays trading
// days (calendar::business_days_after) before `today`: a download left
// unrefreshed, not a long weekend.
bool is_old_close(std::chrono::year_month_day close_date, std::chrono::year_month_day today,
                  const calendar::TradingCalendar& calendar);

// The second Friday of the month.
std::chrono::year_month_day sq_day(std::chrono::year year, std::chrono::month month);

// The SQ days of the current, the next and the following contract month,
// counted from `today`, each one day earlier when it is in the holiday list
// of the data folder (calendar::read_holidays). On or after this month's SQ
// day the current contract month is the next one. Errors of the holiday list raise marketdata::DataError; a
// `today` that is no valid date of the years 1 to 9998 raises
// std::out_of_range.
std::array<std::chrono::year_month_day, 3> contract_sq_days(const std::string& data_folder,
                                                            std::chrono::year_month_day today);

// The same on `calendar`: each SQ day one day earlier when it is no
// business day there (calendar::day_before_if_closed). A replay of past
// years takes its history of bars for the calendar.
std::array<std::chrono::year_month_day, 3> contract_sq_days(const calendar::TradingCalendar& calendar,
                                                            std::chrono::year_month_day today);

// The three SQ days by their contract months, as the panel's countdown
// lines, the chart and the odds name them.
inline constexpr std::array<const char*, 3> kSqCaptions = {"当限SQ", "翌限月SQ", "翌々限月SQ"};

// The weekly SQ days' caption, before a date or heading their section.
inline constexpr const char* kWeeklySqCaption = "週次SQ";

// The weekly SQ days listed at a time.
inline constexpr std::size_t kWeeklySqDays = 4;

// The next kWeeklySqDays weekly SQ days from `today`: every Friday is one,
// moved to the business day before when the exchange is closed on it
// (calendar::business_day_before_if_closed); a contract month's SQ day is
// a Friday, so it is one of them too. As for the contract months, a weekly
// SQ day that is today or before it is no longer listed: on a Friday SQ day
// itself the next one is the first. A `today` that is no valid date of the
// years 1 to 9998 raises std::out_of_range.
std::array<std::chrono::year_month_day, kWeeklySqDays> weekly_sq_days(
    const calendar::TradingCalendar& calendar, std::chrono::year_month_day today);

// The trading days to each SQ day: the business days of `calendar` after
// `close_date` up to and including the SQ day; 0 for an SQ day not after
// the close. Errors of the list raise
// marketdata::DataError.
template <std::size_t N>
std::array<int, N> trading_days(std::chrono::year_month_day close_date,
                                const std::array<std::chrono::year_month_day, N>& sq_days,
                                const calendar::TradingCalendar& calendar) {
    std::array<int, N> days{};
    for (std::size_t q = 0; q < N; ++q)
        days[q] = calendar::business_days_after(calendar, close_date, sq_days[q]);
    return days;
}

}  // namespace sqcalendar
