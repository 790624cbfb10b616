#include "startup/close_texts.h"

#include "marketdata/data_file.h"
#include "marketdata/data_format.h"
#include "numbers/numeric.h"
#include "sqcalendar/sq_calendar.h"

namespace startup {

std::string close_date_caption(double date_number) {
    return numbers::format_pattern(date_number, "0000年00月00日付終値");
}

std::string old_data_notice(std::chrono::year_month_day close_date, std::chrono::year_month_day today,
                            const std::string& data_folder) {
    // A date index item that is no calendar date tells no age.
    if (!close_date.ok()) return {};
    return old_data_notice(close_date, today, calendar::read_holidays(data_folder));
}

std::string old_data_notice(std::chrono::year_month_day close_date, std::chrono::year_month_day today,
                            const calendar::TradingCalendar& calendar) {
    if (!close_date.ok()) return {};
    bool old = false;
    try {
        old = sqcalendar::is_old_close(close_date, today, calendar);
    } catch (const marketdata::DataError&) {
        // An item that is no date of an earlier year (2/29) is no fault of
        // this year's countdowns and does not stop the start-up: the age is
        // then counted in weekdays.
        old = sqcalendar::is_old_close(close_date, today, calendar::TradingCalendar{});
    }
    return old ? "（" + marketdata::slashed_date(close_date) + " までのデータです：最新ではありません）" : "";
}

}  // namespace startup
