// The one reader of a date as written: digit fields between separators.
// Each reader of a file keeps its own rule of what it takes, as a layout.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace calendar {

// How a date is written: the character between its fields, and whether a
// year of exactly four digits leads. The month and the day have one or two
// digits each; nothing else, not even a blank, belongs to a field.
struct DateLayout {
    char separator;
    bool with_year;
};

struct DateFields {
    int year = 0;  // 0 without a year field
    unsigned month = 0, day = 0;
};

// The numbers of `text` written in `layout`: the year (when the layout has
// one), then the month up to the next separator, then the day, the rest of
// the text. Nothing when a field is no run of digits of its width; the
// numbers need not make a date (13/1, 4/31).
std::optional<DateFields> read_date_fields(std::string_view text, DateLayout layout);

// The calendar date of `fields` in `year`: not ok() when it is none.
std::chrono::year_month_day date_in_year(const DateFields& fields, std::chrono::year year);

}  // namespace calendar
