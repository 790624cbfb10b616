// The holiday list and the SQ days of three consecutive contract months with
// their countdown lines.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace sqcalendar {

// The exchange holidays of the `holidays` file, month and day only, dated
// into one year at a time. Slots 1 to 30 are usable; slot 0 is never filled.
struct HolidayList {
    std::string path;                     // the file the entries came from, for error messages
    std::array<std::string, 31> entries;  // "YYYY/" followed by the item as written
    int count = 0;
};

// The path of the `holidays` file of the data folder prefix `data_folder`.
std::string holidays_path(const std::string& data_folder);

// Reads `holidays` from the data folder (the folder path ends in its
// separator); every entry carries `year`. A missing file or a 31st item raises
// marketdata::DataError; an empty file gives an empty list.
HolidayList load_holidays(const std::string& data_folder, std::chrono::year year);

// Re-dates every entry into `year`; the month and day stay as written.
void set_year(HolidayList& list, std::chrono::year year);

// The slot of the first entry, in slot order, whose calendar date is `date`,
// or none. An entry reached on the way that is no valid date of its year
// (an empty item, text, 4/31, 2/29 in a common year) raises
// marketdata::DataError; entries after a match are not examined.
std::optional<int> find_holiday(const HolidayList& list, std::chrono::year_month_day date);

// The trading days after `from` up to and including `to`: Monday to Friday
// and not in the holiday list, which is dated into the year of each day
// looked up; 0 when `to` is not after `from`. Errors of the list raise
// marketdata::DataError.
int trading_days_after(std::chrono::year_month_day from, std::chrono::year_month_day to,
                       const HolidayList& holidays);

// A close more trading days than this before today is old data.
inline constexpr int kCurrentTradingDays = 5;

// Whether the close of `close_date` is more than kCurrentTradingDays trading
// days before `today`: a download left unrefreshed, not a long weekend.
bool is_old_close(std::chrono::year_month_day close_date, std::chrono::year_month_day today,
                  const HolidayList& holidays);

// The second Friday of the month.
std::chrono::year_month_day sq_day(std::chrono::year year, std::chrono::month month);

// The SQ days of the current, the next and the following contract month,
// counted from `today`, each one day earlier when it is in the holiday list of
// the data folder. On or after this month's SQ day the current contract month
// is the next one. Errors of the holiday list raise marketdata::DataError; a
// `today` that is no valid date of the years 1 to 9998 raises
// std::out_of_range.
std::array<std::chrono::year_month_day, 3> contract_sq_days(const std::string& data_folder,
                                                            std::chrono::year_month_day today);

// The same with the holiday list already loaded, for the year of `today`.
std::array<std::chrono::year_month_day, 3> contract_sq_days(HolidayList holidays,
                                                            std::chrono::year_month_day today);

// The same with the days the exchange is closed said by `closed`, asked
// about each second Friday: a replay of past years takes a weekday without
// a trading day as a closure.
std::array<std::chrono::year_month_day, 3> contract_sq_days(
    std::chrono::year_month_day today, const std::function<bool(std::chrono::year_month_day)>& closed);

struct CountdownLine {
    std::string caption;  // "当限SQまで残り" + spaces + days left + "日です。"
    std::string tooltip;  // "SQ日は" + YYYY/MM/DD + "です。"
};

// The countdown lines of the contract_sq_days, counted from `today`, with the
// same errors.
std::array<CountdownLine, 3> sq_countdowns(const std::string& data_folder, std::chrono::year_month_day today);

// The countdown lines of the three SQ days `sq_days` of contract_sq_days,
// counted from `today`.
std::array<CountdownLine, 3> countdown_lines(const std::array<std::chrono::year_month_day, 3>& sq_days,
                                             std::chrono::year_month_day today);

// The trading days to each SQ day: the days after `close_date` up to and
// including the SQ day that are Monday to Friday and not in the holiday
// list; 0 for an SQ day not after the close. Errors of the list raise
// marketdata::DataError.
std::array<int, 3> trading_days(std::chrono::year_month_day close_date,
                                const std::array<std::chrono::year_month_day, 3>& sq_days,
                                const HolidayList& holidays);

}  // namespace sqcalendar
