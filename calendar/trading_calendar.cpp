/*
 * Decides whether a day trades by combining weekends, yearly holidays, dated closures and a
 * history of bars, and counts or moves days on top of that decision. is_business_day is the one
 * place where these are combined; the functions after it ask it day by day, so an unusable holiday
 * item raises its error through them too. read_holidays fills in the holidays alone. The closures
 * and bar days are searched by halving, so whoever fills them must keep them in date order.
 */
#include "calendar/trading_calendar.h"

#include <algorithm>
#include <stdexcept>

#include "marketdata/data_file.h"
#include "marketdata/data_format.h"
#include "numbers/numeric.h"
#include "text/utf8.h"

namespace calendar {

namespace chrono = std::chrono;

std::string holidays_path(const std::string& data_folder) { return data_folder + marketdata::kHolidaysName; }

TradingCalendar read_holidays(const std::string& data_folder) {
    TradingCalendar calendar;
    calendar.holidays_path = holidays_path(data_folder);
    // One item past the slots is all it takes to tell that the file holds too many.
    const std::vector<std::string> items =
        marketdata::read_text_items(calendar.holidays_path, kHolidaySlots + 1);
    if (items.size() > kHolidaySlots)
        marketdata::fail(calendar.holidays_path, "休日が " + std::to_string(kHolidaySlots) +
                                                     " 個を超えています (" +
                                                     std::to_string(kHolidaySlots + 1) + " 番目の項目 \"" +
                                                     text::printable_excerpt(items.back()) + "\")");
    // Blanks around an item, as a hand-edited file may have them, do not count.
    for (const std::string& item : items)
        calendar.holidays.push_back({item, read_date_fields(marketdata::trim_blanks(item), {'/', false})});
    return calendar;
}

std::optional<int> find_holiday(const TradingCalendar& calendar, chrono::year_month_day date) {
    // Every item is dated into the year looked up afresh; one that is no
    // date of it stops the search only when it is reached before a match.
    for (std::size_t k = 0; k < calendar.holidays.size(); ++k) {
        const HolidayItem& item = calendar.holidays[k];
        // An item without numbers becomes the all-zero date, whose month 0 is not ok(), so it
        // takes the same error path as 4/31.
        const chrono::year_month_day holiday =
            item.month_day ? date_in_year(*item.month_day, date.year()) : chrono::year_month_day{};
        if (!holiday.ok())
            marketdata::fail(calendar.holidays_path,
                             std::to_string(k + 1) + " 番目の休日 \"" + text::printable_excerpt(item.text) +
                                 "\" は " + numbers::format_pattern(static_cast<int>(date.year()), "0000") +
                                 " 年の日付になりません");
        if (holiday == date) return static_cast<int>(k + 1);
    }
    return std::nullopt;
}

bool is_business_day(const TradingCalendar& calendar, chrono::year_month_day day) {
    const chrono::weekday weekday{chrono::sys_days{day}};
    if (weekday == chrono::Saturday || weekday == chrono::Sunday) return false;
    if (find_holiday(calendar, day)) return false;
    if (std::binary_search(calendar.closures.begin(), calendar.closures.end(), day)) return false;
    // Weekdays before the first bar count as closed as well, because they are neither in the list
    // nor after its end.
    return calendar.bar_days.empty() || day > calendar.bar_days.back() ||
           std::binary_search(calendar.bar_days.begin(), calendar.bar_days.end(), day);
}

int business_days_after(const TradingCalendar& calendar, chrono::year_month_day from,
                        chrono::year_month_day to) {
    int count = 0;
    // Counting starts on the day after `from`: from a Friday to the next Monday gives 1 when that
    // Monday trades. The loop does not run when `to` is not later.
    for (chrono::sys_days day = chrono::sys_days{from} + chrono::days{1}; day <= chrono::sys_days{to};
         day += chrono::days{1})
        if (is_business_day(calendar, chrono::year_month_day{day})) ++count;
    return count;
}

chrono::year_month_day day_before_if_closed(const TradingCalendar& calendar, chrono::year_month_day day) {
    if (is_business_day(calendar, day)) return day;
    // A Sunday gives the Saturday, itself no business day; callers that need a trading day use
    // business_day_before_if_closed.
    return chrono::year_month_day{chrono::sys_days{day} - chrono::days{1}};
}

chrono::year_month_day business_day_before_if_closed(const TradingCalendar& calendar,
                                                     chrono::year_month_day day) {
    chrono::sys_days walk{day};
    while (!is_business_day(calendar, chrono::year_month_day{walk})) {
        // Tested only after the day has been found closed, so the first bar's own day can still be
        // returned. Every day before that bar is closed, so without this stop the walk would not
        // end.
        if (!calendar.bar_days.empty() && chrono::year_month_day{walk} < calendar.bar_days.front())
            throw std::out_of_range("no business day before the first bar");
        walk -= chrono::days{1};
    }
    return chrono::year_month_day{walk};
}

}  // namespace calendar
