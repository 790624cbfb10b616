/*
 * Rests on exchange_closures: the closures of a span of years become a trading calendar, a
 * one-year calendar decides whether a single day trades, and one year's closures become the
 * holidays text.
 */
#include "exchangecalendar/exchange_calendar.h"

#include <stdexcept>

namespace exchangecalendar {

namespace chrono = std::chrono;

void require_calendar_year(chrono::year year) {
    if (year < kFirstCalendarYear || year > kLastCalendarYear)
        throw std::out_of_range("the exchange calendar covers the years " +
                                std::to_string(static_cast<int>(kFirstCalendarYear)) + " to " +
                                std::to_string(static_cast<int>(kLastCalendarYear)) + ", not " +
                                std::to_string(static_cast<int>(year)));
}

calendar::TradingCalendar trading_calendar(chrono::year first, chrono::year last) {
    calendar::TradingCalendar exchange;
    // With `first` after `last` the loop never runs: no closures are added and nothing is raised.
    for (chrono::year year = first; year <= last; ++year)
        for (const chrono::year_month_day day : exchange_closures(year)) exchange.closures.push_back(day);
    return exchange;
}

bool is_trading_day(chrono::sys_days day) {
    const chrono::year_month_day date{day};
    // The day's own year is enough, and building its calendar also raises for a year outside the
    // range.
    return calendar::is_business_day(trading_calendar(date.year(), date.year()), date);
}

std::string holidays_file_text(chrono::year year) {
    std::string text;
    // Items carry no year and no zero padding: 3 January becomes "1/3".
    for (const chrono::year_month_day day : exchange_closures(year))
        text += std::to_string(static_cast<unsigned>(day.month())) + "/" +
                std::to_string(static_cast<unsigned>(day.day())) + "\n";
    return text;
}

}  // namespace exchangecalendar
