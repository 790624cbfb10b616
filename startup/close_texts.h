// What every view that starts from the start-up read says of its latest
// close: the caption naming its date, and the notice that it is old data.
#pragma once

#include <chrono>
#include <string>

#include "calendar/trading_calendar.h"

namespace startup {

// What every view adds to its caption when the latest close, of
// `close_date`, is old data by the exchange calendar of the data folder
// (sqcalendar::is_old_close): "（2024/06/11 までのデータです：最新ではありません）";
// empty when the data is current or the date is no calendar date. A list
// that cannot be read raises marketdata::DataError; one with an item that is
// no date of a year counted (2/29) counts weekdays alone.
std::string old_data_notice(std::chrono::year_month_day close_date, std::chrono::year_month_day today,
                            const std::string& data_folder);
// The same on the calendar of the data folder already read.
std::string old_data_notice(std::chrono::year_month_day close_date, std::chrono::year_month_day today,
                            const calendar::TradingCalendar& calendar);

// "2026年12月11日付終値": the close the bands start from, by the date number
// of its day, as the band rows and the chart's heading name it.
std::string close_date_caption(double date_number);

}  // namespace startup
