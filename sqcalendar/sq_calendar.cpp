#include "sqcalendar/sq_calendar.h"

#include <stdexcept>

namespace sqcalendar {

namespace chrono = std::chrono;

bool is_old_close(chrono::year_month_day close_date, chrono::year_month_day today,
                  const calendar::TradingCalendar& calendar) {
    return calendar::business_days_after(calendar, close_date, today) > kCurrentTradingDays;
}

chrono::year_month_day sq_day(chrono::year year, chrono::month month) {
    return chrono::year_month_day{chrono::sys_days{year / month / chrono::Friday[2]}};
}

namespace {

// The texts hold four-digit years; three month steps, or four weeks, stay
// below year 10000.
void check_today(chrono::year_month_day today) {
    if (!today.ok() || today.year() < chrono::year{1} || today.year() > chrono::year{9998})
        throw std::out_of_range("today is no date between years 1 and 9998");
}

}  // namespace

std::array<chrono::year_month_day, 3> contract_sq_days(const std::string& data_folder,
                                                       chrono::year_month_day today) {
    check_today(today);
    return contract_sq_days(calendar::read_holidays(data_folder), today);
}

std::array<chrono::year_month_day, 3> contract_sq_days(const calendar::TradingCalendar& calendar,
                                                       chrono::year_month_day today) {
    check_today(today);
    chrono::year year = today.year();
    chrono::month month = today.month();

    // The SQ day moves one day earlier when the exchange is closed on it;
    // the day before is not looked up again.
    const auto sq_date = [&] { return calendar::day_before_if_closed(calendar, sq_day(year, month)); };
    const auto next_month = [&] {
        if (month == chrono::December) {
            month = chrono::January;
            ++year;
        } else {
            ++month;
        }
    };

    std::array<chrono::year_month_day, 3> days;
    days[0] = sq_date();
    // On the SQ day itself the current contract month is already the next one.
    if (chrono::sys_days{today} >= chrono::sys_days{days[0]}) {
        next_month();
        days[0] = sq_date();
    }
    next_month();
    days[1] = sq_date();
    next_month();
    days[2] = sq_date();
    return days;
}

std::array<chrono::year_month_day, kWeeklySqDays> weekly_sq_days(const calendar::TradingCalendar& calendar,
                                                                 chrono::year_month_day today) {
    check_today(today);
    std::array<chrono::year_month_day, kWeeklySqDays> days;
    // From the first Friday on or after today: a moved day not after today,
    // or not after the one listed before it, is passed.
    chrono::sys_days last{today};
    chrono::sys_days friday = last + (chrono::Friday - chrono::weekday{last});
    for (std::size_t listed = 0; listed < days.size(); friday += chrono::weeks{1}) {
        const chrono::sys_days sq{
            calendar::business_day_before_if_closed(calendar, chrono::year_month_day{friday})};
        if (sq <= last) continue;
        days[listed++] = chrono::year_month_day{sq};
        last = sq;
    }
    return days;
}

}  // namespace sqcalendar
