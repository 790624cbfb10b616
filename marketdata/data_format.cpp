/*
 * Converts between the data folder's stored forms and the program's values. Price records are
 * decoded and appended field by field, and both directions must agree on order and widths. File
 * paths are built from a period kind and a security code, with unknown kinds rejected by
 * exception. Dates pass through one YYYYMMDD integer, from which the index and text forms are
 * derived.
 */
#include "marketdata/data_format.h"

#include <bit>
#include <cstring>
#include <stdexcept>

#include "numbers/numeric.h"

namespace marketdata {

namespace {

// The field helpers copy bytes without swapping them, so a big-endian build would misread each
// number.
static_assert(std::endian::native == std::endian::little, "the record layout is little-endian");

template <typename T>
T read_field(const char* bytes) {
    // Copied rather than cast, since a field may lie at an address not aligned for T.
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

template <typename T>
void append_field(std::string& out, T value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

}  // namespace

// The caller must supply at least 26 readable bytes. Offsets are spelled out because the struct in
// memory may be padded beyond the packed record.
PriceRecord decode_price_record(const char* bytes) {
    return {read_field<float>(bytes),       read_field<float>(bytes + 4),
            read_field<float>(bytes + 8),   read_field<float>(bytes + 12),
            read_field<double>(bytes + 16), read_field<std::int16_t>(bytes + 24)};
}

void append_price_record(std::string& out, const PriceRecord& record) {
    append_field(out, record.open);
    append_field(out, record.high);
    append_field(out, record.low);
    append_field(out, record.close);
    append_field(out, record.volume);
    append_field(out, record.split);
}

char period_letter(std::int16_t period_kind) {
    switch (period_kind) {
        case kDaily: return 'd';
        case kWeekly: return 'w';
        case kMonthly: return 'm';
    }
    throw std::invalid_argument("period kind " + std::to_string(period_kind) + " is not 1, 2 or 3");
}

std::string date_index_name(std::int16_t period_kind) {
    switch (period_kind) {
        case kDaily: return "date.day";
        case kWeekly: return "date.wek";
        case kMonthly: return "date.mon";
    }
    throw std::invalid_argument("period kind " + std::to_string(period_kind) + " is not 1, 2 or 3");
}

std::string price_file_part(std::int16_t period_kind, std::int64_t security_code, char separator) {
    std::int64_t folder = security_code / 1000;
    // Code 2000 gives 2, lowered to 1, hence d/1/d2000; 2001 stays in 2. Only the quotient's first
    // digit is used, so 12345 gives d/1/d1234.
    if (folder * 1000 == security_code) --folder;
    const std::string letter(1, period_letter(period_kind));
    return letter + separator + std::to_string(folder).substr(0, 1) + separator + letter +
           std::to_string(security_code).substr(0, 4);
}

double date_number_of_yymmdd(double yymmdd) {
    // 700101 becomes 19700101, while 691231 becomes 20691231.
    return yymmdd + (yymmdd > kCenturyPivot ? 19000000.0 : 20000000.0);
}

std::int32_t date_number(std::chrono::year_month_day date) {
    return static_cast<int>(date.year()) * 10000 +
           static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(date.day()));
}

std::chrono::year_month_day date_of_number(std::int32_t date_number) {
    return {std::chrono::year{date_number / 10000},
            std::chrono::month{static_cast<unsigned>(date_number / 100 % 100)},
            std::chrono::day{static_cast<unsigned>(date_number % 100)}};
}

// The remainder drops the century: 20240105 gives 240105. Only years 1970 to 2069 survive the way
// back through date_number_of_yymmdd.
std::int32_t yymmdd(std::chrono::year_month_day date) { return date_number(date) % 1000000; }

std::string slashed_date(std::chrono::year_month_day date) { return slashed_date(date_number(date)); }

std::string slashed_date(std::int32_t date_number) {
    return numbers::format_pattern(date_number, "0000/00/00");
}

std::string dashed_date(std::chrono::year_month_day date) {
    return numbers::format_pattern(date_number(date), "0000-00-00");
}

}  // namespace marketdata
