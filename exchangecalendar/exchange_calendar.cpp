#include "exchangecalendar/exchange_calendar.h"

#include <ql/time/calendars/japan.hpp>
#include <stdexcept>

namespace exchangecalendar {

namespace chrono = std::chrono;

namespace {

void require_covered(chrono::year year) {
    if (year < kFirstCalendarYear || year > kLastCalendarYear)
        throw std::out_of_range("the exchange calendar covers the years " +
                                std::to_string(static_cast<int>(kFirstCalendarYear)) + " to " +
                                std::to_string(static_cast<int>(kLastCalendarYear)) + ", not " +
                                std::to_string(static_cast<int>(year)));
}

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
    require_covered(year);
    const std::vector<QuantLib::Date> closed =
        QuantLib::Japan().holidayList(to_quantlib(year / chrono::January / 1),
                                      to_quantlib(year / chrono::December / 31), /*includeWeekEnds=*/false);
    std::vector<chrono::year_month_day> days;
    for (const QuantLib::Date& date : closed) days.push_back(from_quantlib(date));
    return days;
}

bool is_trading_day(chrono::sys_days day) {
    const chrono::year_month_day date{day};
    require_covered(date.year());
    return QuantLib::Japan().isBusinessDay(to_quantlib(date));
}

std::string holidays_file_text(chrono::year year) {
    std::string text;
    for (const chrono::year_month_day day : exchange_closures(year))
        text += std::to_string(static_cast<unsigned>(day.month())) + "/" +
                std::to_string(static_cast<unsigned>(day.day())) + "\n";
    return text;
}

}  // namespace exchangecalendar
