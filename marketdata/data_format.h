// The data folder's file formats, for the reader and the writer alike: the
// price record layout, where a price record file lies, the period letters,
// the date index names and the YYMMDD dates they hold.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace marketdata {

enum PeriodKind : std::int16_t { kDaily = 1, kWeekly = 2, kMonthly = 3 };

// One price record: 26 bytes, little-endian, the fields in this order.
struct PriceRecord {
    float open = 0, high = 0, low = 0, close = 0;
    double volume = 0;
    std::int16_t split = 0;
};
inline constexpr std::size_t kRecordSize = 26;

PriceRecord decode_price_record(const char* bytes);
void append_price_record(std::string& out, const PriceRecord& record);

// The letter of a period kind in price file paths: d, w, m. Any other kind
// raises std::invalid_argument.
char period_letter(std::int16_t period_kind);

// Name of the date index file of a period kind: date.day, date.wek, date.mon.
std::string date_index_name(std::int16_t period_kind);

// Where the price record file of a security lies below the data folder, with
// `separator` between the parts: the daily file of 1004 is d/1/d1004. Codes
// that are exact multiples of 1000 file one folder lower; the file name holds
// the code's first four digits.
std::string price_file_part(std::int16_t period_kind, std::int64_t security_code, char separator);

// Date index items are YYMMDD numbers: above the pivot they are 19YYMMDD,
// the others 20YYMMDD, so they tell apart the years 1970 to 2069.
inline constexpr std::int32_t kCenturyPivot = 700000;
inline constexpr int kFirstIndexYear = 1970;
inline constexpr int kLastIndexYear = 2069;

// The files of the working folder and the data folder that are not price
// records or date indexes: `driver` names the data folder, `holidays` lists
// the exchange's weekday closures.
inline constexpr const char* kDriverName = "driver";
inline constexpr const char* kHolidaysName = "holidays";

// The date number (YYYYMMDD) of a date index item.
double date_number_of_yymmdd(double yymmdd);

// A calendar date as a date number, YYYYMMDD, and back. The inverse does not
// check the date: `.ok()` tells whether the number was a calendar date.
std::int32_t date_number(std::chrono::year_month_day date);
std::chrono::year_month_day date_of_number(std::int32_t date_number);

// A date as a date index item, YYMMDD.
std::int32_t yymmdd(std::chrono::year_month_day date);

// "YYYY/MM/DD", as the windows and reports show a date, of a date or of a
// date number.
std::string slashed_date(std::chrono::year_month_day date);
std::string slashed_date(std::int32_t date_number);

// "YYYY-MM-DD", as price files write a date.
std::string dashed_date(std::chrono::year_month_day date);

}  // namespace marketdata
