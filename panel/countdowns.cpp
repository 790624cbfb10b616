#include "panel/countdowns.h"

#include "marketdata/data_format.h"
#include "sqcalendar/sq_calendar.h"

namespace panel {

namespace chrono = std::chrono;

std::array<CountdownLine, 3> sq_countdowns(const std::string& data_folder, chrono::year_month_day today) {
    return countdown_lines(sqcalendar::contract_sq_days(data_folder, today), today);
}

std::array<CountdownLine, 3> countdown_lines(const std::array<chrono::year_month_day, 3>& days,
                                             chrono::year_month_day today) {
    // A moved SQ day stays in its month (the 7th at the earliest), so the
    // current contract month is this month exactly when its SQ is still ahead.
    const bool ahead = days[0].year() == today.year() && days[0].month() == today.month();

    const auto line = [&](std::size_t month, int spaces) {
        const chrono::year_month_day sq = days[month];
        const auto days_left = (chrono::sys_days{sq} - chrono::sys_days{today}).count();
        return CountdownLine{std::string(sqcalendar::kSqCaptions[month]) + "まで残り" +
                                 std::string(static_cast<std::size_t>(spaces), ' ') +
                                 std::to_string(days_left) + "日です。",
                             "SQ日は" + marketdata::slashed_date(sq) + "です。"};
    };

    // A one-digit count of a month whose SQ is still ahead takes one more
    // space so its digit stands under the ones digit of the other lines.
    const bool one_digit_ahead =
        ahead && chrono::sys_days{days[0]} - chrono::sys_days{today} < chrono::days{10};
    return {line(0, one_digit_ahead ? 6 : 5), line(1, 3), line(2, 1)};
}

}  // namespace panel
