#include "sqcalendar/sq_calendar.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string_view>

#include "marketdata/data_file.h"
#include "marketdata/data_format.h"
#include "marketdata/price_store.h"
#include "numbers/numeric.h"
#include "text/utf8.h"

namespace sqcalendar {

namespace chrono = std::chrono;

namespace {

constexpr std::size_t kSlots = 30;

// The year that heads every entry, as four digits.
std::string year_text(chrono::year y) { return numbers::format_pattern(static_cast<int>(y), "0000"); }

// The item as written in the file: everything behind the year and its slash.
std::string_view item_of(std::string_view entry) { return entry.substr(entry.find('/') + 1); }

// One or two digits and nothing else.
std::optional<unsigned> month_or_day_number(std::string_view part) {
    if (part.empty() || part.size() > 2) return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

// The calendar date of an entry "YYYY/M/D"; nothing when the item behind the
// year is no month and day of that year (4/31, 2/29 in a common year, text).
// Blanks around the item, as a hand-edited file may have them, do not count.
std::optional<chrono::year_month_day> entry_date(std::string_view entry) {
    const std::size_t year_end = entry.find('/');
    if (year_end == std::string_view::npos) return std::nullopt;
    int year_number = 0;
    const auto [year_last, year_error] = std::from_chars(entry.data(), entry.data() + year_end, year_number);
    if (year_error != std::errc() || year_last != entry.data() + year_end) return std::nullopt;
    const std::string_view item = marketdata::trim_blanks(entry.substr(year_end + 1));
    const std::size_t slash = item.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::optional<unsigned> month = month_or_day_number(item.substr(0, slash));
    const std::optional<unsigned> day = month_or_day_number(item.substr(slash + 1));
    if (!month || !day) return std::nullopt;
    const chrono::year_month_day date{chrono::year{year_number}, chrono::month{*month}, chrono::day{*day}};
    if (!date.ok()) return std::nullopt;
    return date;
}

}  // namespace

std::string holidays_path(const std::string& data_folder) { return data_folder + marketdata::kHolidaysName; }

HolidayList load_holidays(const std::string& data_folder, chrono::year year) {
    HolidayList list;
    list.path = holidays_path(data_folder);
    // One item past the slots is all it takes to tell that the file holds too many.
    const std::vector<std::string> items = marketdata::read_text_items(list.path, kSlots + 1);
    if (items.size() > kSlots)
        marketdata::fail(list.path, "休日が " + std::to_string(kSlots) + " 個を超えています (" +
                                        std::to_string(kSlots + 1) + " 番目の項目 \"" +
                                        text::printable_excerpt(items.back()) + "\")");
    const std::string prefix = year_text(year) + "/";
    for (const std::string& item : items) {
        ++list.count;
        list.entries.at(static_cast<std::size_t>(list.count)) = prefix + item;
    }
    return list;
}

void set_year(HolidayList& list, chrono::year year) {
    const std::string prefix = year_text(year) + "/";
    for (int k = 1; k <= list.count; ++k) {
        std::string& entry = list.entries.at(static_cast<std::size_t>(k));
        entry = prefix + std::string(item_of(entry));
    }
}

int trading_days_after(chrono::year_month_day from, chrono::year_month_day to, const HolidayList& holidays) {
    HolidayList list = holidays;
    std::optional<chrono::year> list_year;
    int count = 0;
    for (chrono::sys_days day = chrono::sys_days{from} + chrono::days{1}; day <= chrono::sys_days{to};
         day += chrono::days{1}) {
        const chrono::weekday weekday{day};
        if (weekday == chrono::Saturday || weekday == chrono::Sunday) continue;
        const chrono::year_month_day date{day};
        if (list_year != date.year()) {
            list_year = date.year();
            set_year(list, date.year());
        }
        if (!find_holiday(list, date)) ++count;
    }
    return count;
}

bool is_old_close(chrono::year_month_day close_date, chrono::year_month_day today,
                  const HolidayList& holidays) {
    return trading_days_after(close_date, today, holidays) > kCurrentTradingDays;
}

std::optional<int> find_holiday(const HolidayList& list, chrono::year_month_day date) {
    // Every entry is read as a date afresh; an invalid one stops the search
    // only when it is reached before a match.
    for (int k = 1; k <= list.count; ++k) {
        const std::string& entry = list.entries.at(static_cast<std::size_t>(k));
        const std::optional<chrono::year_month_day> holiday = entry_date(entry);
        if (!holiday)
            marketdata::fail(list.path, std::to_string(k) + " 番目の休日 \"" +
                                            text::printable_excerpt(item_of(entry)) + "\" は " +
                                            std::string(entry, 0, entry.find('/')) + " 年の日付になりません");
        if (*holiday == date) return k;
    }
    return std::nullopt;
}

chrono::year_month_day sq_day(chrono::year year, chrono::month month) {
    return chrono::year_month_day{chrono::sys_days{year / month / chrono::Friday[2]}};
}

namespace {

// The texts hold four-digit years; three month steps stay below year 10000.
void check_today(chrono::year_month_day today) {
    if (!today.ok() || today.year() < chrono::year{1} || today.year() > chrono::year{9998})
        throw std::out_of_range("today is no date between years 1 and 9998");
}

}  // namespace

std::array<chrono::year_month_day, 3> contract_sq_days(const std::string& data_folder,
                                                       chrono::year_month_day today) {
    check_today(today);
    return contract_sq_days(load_holidays(data_folder, today.year()), today);
}

std::array<chrono::year_month_day, 3> contract_sq_days(HolidayList holidays, chrono::year_month_day today) {
    // The list is dated into the year of the day looked up: a January SQ
    // day meets the holidays of its own year.
    chrono::year list_year = today.year();
    return contract_sq_days(today, [&](chrono::year_month_day day) {
        if (day.year() != list_year) {
            list_year = day.year();
            set_year(holidays, list_year);
        }
        return find_holiday(holidays, day).has_value();
    });
}

std::array<chrono::year_month_day, 3> contract_sq_days(
    chrono::year_month_day today, const std::function<bool(chrono::year_month_day)>& closed) {
    check_today(today);
    chrono::year year = today.year();
    chrono::month month = today.month();

    // The SQ day moves one day earlier when the exchange is closed on it;
    // the day before is not looked up again.
    const auto sq_date = [&] {
        const chrono::year_month_day sq = sq_day(year, month);
        if (closed(sq)) return chrono::year_month_day{chrono::sys_days{sq} - chrono::days{1}};
        return sq;
    };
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

std::array<CountdownLine, 3> sq_countdowns(const std::string& data_folder, chrono::year_month_day today) {
    return countdown_lines(contract_sq_days(data_folder, today), today);
}

std::array<CountdownLine, 3> countdown_lines(const std::array<chrono::year_month_day, 3>& days,
                                             chrono::year_month_day today) {
    // A moved SQ day stays in its month (the 7th at the earliest), so the
    // current contract month is this month exactly when its SQ is still ahead.
    const bool ahead = days[0].year() == today.year() && days[0].month() == today.month();

    const auto line = [&](chrono::year_month_day sq, const std::string& prefix, int spaces) {
        const auto days_left = (chrono::sys_days{sq} - chrono::sys_days{today}).count();
        return CountdownLine{prefix + std::string(static_cast<std::size_t>(spaces), ' ') +
                                 std::to_string(days_left) + "日です。",
                             "SQ日は" + marketdata::slashed_date(sq) + "です。"};
    };

    // A one-digit count of a month whose SQ is still ahead takes one more
    // space so its digit stands under the ones digit of the other lines.
    const bool one_digit_ahead =
        ahead && chrono::sys_days{days[0]} - chrono::sys_days{today} < chrono::days{10};
    return {line(days[0], "当限SQまで残り", one_digit_ahead ? 6 : 5), line(days[1], "翌限月SQまで残り", 3),
            line(days[2], "翌々限月SQまで残り", 1)};
}

std::array<int, 3> trading_days(chrono::year_month_day close_date,
                                const std::array<chrono::year_month_day, 3>& sq_days,
                                const HolidayList& holidays) {
    // One walk to the furthest SQ day, noting the count on each. The list is
    // dated into one year at a time, that of the day looked up.
    const chrono::sys_days furthest = chrono::sys_days{*std::max_element(sq_days.begin(), sq_days.end())};
    HolidayList list = holidays;
    std::optional<chrono::year> list_year;
    std::array<int, 3> days{};
    int count = 0;
    for (chrono::sys_days day = chrono::sys_days{close_date} + chrono::days{1}; day <= furthest;
         day += chrono::days{1}) {
        const chrono::weekday weekday{day};
        const chrono::year_month_day date{day};
        if (weekday != chrono::Saturday && weekday != chrono::Sunday) {
            if (list_year != date.year()) {
                list_year = date.year();
                set_year(list, date.year());
            }
            if (!find_holiday(list, date)) ++count;
        }
        for (std::size_t q = 0; q < sq_days.size(); ++q)
            if (sq_days[q] == date) days[q] = count;
    }
    return days;
}

}  // namespace sqcalendar
