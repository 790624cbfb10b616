/*
 * Splits a written date into its numbers by position alone. A year, when the layout has one, is
 * cut off the front, so the month and day take the same path with or without it, and date_in_year
 * later joins them to whatever year the caller looks up.
 */
#include "calendar/date_fields.h"

namespace calendar {

namespace {

// `min_digits` to `max_digits` decimal digits and nothing else.
std::optional<unsigned> digits_value(std::string_view text, std::size_t min_digits, std::size_t max_digits) {
    // The minimum turns away an empty field, and the maximum, four digits at most in the calls
    // below, keeps the sum under 10000, so it cannot overflow.
    if (text.size() < min_digits || text.size() > max_digits) return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

}  // namespace

std::optional<DateFields> read_date_fields(std::string_view text, DateLayout layout) {
    DateFields fields;
    if (layout.with_year) {
        // A text shorter than four characters fails the width check here, and the size test comes
        // before text[4] is read. "2026/12/13" leaves "12/13".
        const std::optional<unsigned> year = digits_value(text.substr(0, 4), 4, 4);
        if (!year || text.size() < 5 || text[4] != layout.separator) return std::nullopt;
        fields.year = static_cast<int>(*year);
        text.remove_prefix(5);
    }
    const std::size_t slash = text.find(layout.separator);
    if (slash == std::string_view::npos) return std::nullopt;
    const std::optional<unsigned> month = digits_value(text.substr(0, slash), 1, 2);
    // The day takes all the rest, so a further separator fails as a non-digit: "4/3/1" gives the
    // day "3/1".
    const std::optional<unsigned> day = digits_value(text.substr(slash + 1), 1, 2);
    if (!month || !day) return std::nullopt;
    fields.month = *month;
    fields.day = *day;
    return fields;
}

std::chrono::year_month_day date_in_year(const DateFields& fields, std::chrono::year year) {
    return {year, std::chrono::month{fields.month}, std::chrono::day{fields.day}};
}

}  // namespace calendar
