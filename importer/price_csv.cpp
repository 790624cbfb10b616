#include "importer/price_csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "marketdata/data_file.h"
#include "marketdata/numeric.h"
#include "marketdata/price_store.h"
#include "marketdata/utf8.h"

namespace importer {

namespace chrono = std::chrono;

void ProblemLines::add(std::string line) {
    if (listed.size() < kListed)
        listed.push_back(std::move(line));
    else
        ++unlisted;
}

InputErrors::InputErrors(ProblemLines problems)
    : std::runtime_error(problems.listed.empty() ? std::string() : problems.listed.front()),
      lines(std::move(problems.listed)),
      unlisted(problems.unlisted) {}

namespace {

enum Column : std::size_t { kDate, kOpen, kHigh, kLow, kClose, kVolume, kColumnCount };
constexpr std::array<std::string_view, kColumnCount> kColumnNames{"Date", "Open", "High", "Low", "Close", "Volume"};
using ColumnPositions = std::array<std::optional<std::size_t>, kColumnCount>;

using marketdata::kFirstIndexYear;
using marketdata::kLastIndexYear;

[[noreturn]] void reject(const std::string& path, std::size_t line, const std::string& what) {
    marketdata::fail(path, std::to_string(line) + " 行目: " + what);
}

std::string_view trim_blanks(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

bool same_name(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// The line from `start` to its end (LF, CRLF or CR); `start` moves on to the
// next line. Lines are taken one at a time: a file of empty lines would
// otherwise make a list many times its own size.
std::string_view next_line(std::string_view text, std::size_t& start) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end == text.size() ? end : end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    return line;
}

// The header row's separator: the one of comma, semicolon and tab that it
// holds most often.
char separator_of(std::string_view header) {
    char separator = ',';
    std::ptrdiff_t most = 0;
    for (const char candidate : {',', ';', '\t'}) {
        const std::ptrdiff_t count = std::ranges::count(header, candidate);
        if (count > most) {
            most = count;
            separator = candidate;
        }
    }
    return separator;
}

// The fields of one line; a field in double quotes may hold the separator,
// and "" within it stands for one quote. Blanks around a field are dropped.
std::vector<std::string> split_fields(std::string_view line, char separator) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == separator && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    for (std::string& field : fields) field = trim_blanks(field);
    return fields;
}

ColumnPositions read_header(const std::string& path, const std::vector<std::string>& names) {
    ColumnPositions positions;
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t column = 0; column < kColumnCount; ++column) {
            if (!same_name(names[i], kColumnNames[column])) continue;
            if (positions[column]) reject(path, 1, "列 " + std::string(kColumnNames[column]) + " が二つあります");
            positions[column] = i;
        }
    std::string missing;
    for (std::size_t column = 0; column < kVolume; ++column)
        if (!positions[column]) missing += (missing.empty() ? "" : ", ") + std::string(kColumnNames[column]);
    if (!missing.empty())
        reject(path, 1, "列 " + missing + " がありません (見出しの行に Date, Open, High, Low, Close が要ります)");
    return positions;
}

// One to `max_digits` decimal digits and nothing else.
std::optional<unsigned> digits_value(std::string_view text, std::size_t min_digits, std::size_t max_digits) {
    if (text.size() < min_digits || text.size() > max_digits) return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// YYYY-MM-DD or YYYY/MM/DD, the month and day with one or two digits.
std::optional<chrono::year_month_day> parse_date(std::string_view text) {
    if (text.size() < 5 || (text[4] != '-' && text[4] != '/')) return std::nullopt;
    const std::size_t second = text.find(text[4], 5);
    if (second == std::string_view::npos) return std::nullopt;
    const std::optional<unsigned> year = digits_value(text.substr(0, 4), 4, 4);
    const std::optional<unsigned> month = digits_value(text.substr(5, second - 5), 1, 2);
    const std::optional<unsigned> day = digits_value(text.substr(second + 1), 1, 2);
    if (!year || !month || !day) return std::nullopt;
    const chrono::year_month_day date{chrono::year{static_cast<int>(*year)}, chrono::month{*month}, chrono::day{*day}};
    if (!date.ok()) return std::nullopt;
    return date;
}

std::string date_text(chrono::year_month_day date) {
    return marketdata::format_pattern(marketdata::date_number(date), "0000-00-00");
}

struct Row {
    const std::string& path;
    std::size_t line;
    const std::vector<std::string>& fields;

    [[noreturn]] void reject_value(Column column, const std::string& what) const {
        reject(path, line,
               "列 " + std::string(kColumnNames[column]) + " の値 \"" + marketdata::printable_excerpt(fields[column]) +
                   "\" " + what);
    }
};

// A price as stored: a number above 0 that a 32-bit float holds.
float price_field(const Row& row, Column column) {
    const std::optional<double> number = marketdata::parse_plain_number(row.fields[column]);
    if (!number) row.reject_value(column, "が数値ではありません");
    float value = 0;
    try {
        value = marketdata::to_float32(*number);
    } catch (const marketdata::ArithmeticError&) {
        row.reject_value(column, "が 32 ビット浮動小数点数に収まりません");
    }
    if (!(value > 0)) row.reject_value(column, "が 0 より大きくありません");
    return value;
}

}  // namespace

std::vector<DailyBar> parse_price_csv(const std::string& path, std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 mark, as spreadsheets write it
    std::size_t next = 0;
    const std::string_view header = next_line(text, next);
    const char separator = separator_of(header);

    ProblemLines problems;
    const auto collect = [&](auto&& step) {
        try {
            step();
        } catch (const marketdata::DataError& error) {
            problems.add(error.what());
        }
    };

    ColumnPositions positions;
    collect([&] { positions = read_header(path, split_fields(header, separator)); });
    if (!problems.empty()) throw InputErrors(std::move(problems));
    std::size_t needed = 0;
    for (const std::optional<std::size_t>& position : positions)
        if (position) needed = std::max(needed, *position + 1);

    std::vector<std::pair<DailyBar, std::size_t>> rows;  // with their line numbers
    for (std::size_t line = 2; next < text.size(); ++line) {
        const std::vector<std::string> all_fields = split_fields(next_line(text, next), separator);
        if (std::ranges::all_of(all_fields, [](const std::string& field) { return field.empty(); })) continue;
        collect([&] {
            if (all_fields.size() < needed)
                reject(path, line,
                       "列が " + std::to_string(all_fields.size()) + " 個しかありません (" + std::to_string(needed) +
                           " 個要ります)");
            // The fields in column order, so that messages can name them.
            std::vector<std::string> fields(kColumnCount);
            for (std::size_t column = 0; column < kColumnCount; ++column)
                if (positions[column]) fields[column] = all_fields[*positions[column]];
            const Row row{path, line, fields};

            DailyBar bar;
            const std::optional<chrono::year_month_day> date = parse_date(fields[kDate]);
            if (!date) row.reject_value(kDate, "が YYYY-MM-DD でも YYYY/MM/DD でもない日付です");
            if (date->year() < chrono::year{kFirstIndexYear} || date->year() > chrono::year{kLastIndexYear})
                row.reject_value(kDate, "が " + std::to_string(kFirstIndexYear) + " 年から " + std::to_string(kLastIndexYear) +
                                            " 年までに入りません");
            bar.date = *date;
            bar.open = price_field(row, kOpen);
            bar.high = price_field(row, kHigh);
            bar.low = price_field(row, kLow);
            bar.close = price_field(row, kClose);
            if (bar.high < bar.low)
                reject(path, line,
                       "高値 " + marketdata::printable_excerpt(fields[kHigh]) + " が安値 " +
                           marketdata::printable_excerpt(fields[kLow]) + " より低くなっています");
            if (!fields[kVolume].empty()) {
                const std::optional<double> volume = marketdata::parse_plain_number(fields[kVolume]);
                if (!volume || !std::isfinite(*volume) || *volume < 0)
                    row.reject_value(kVolume, "が 0 以上の有限の数ではありません");
                bar.volume = *volume;
            }
            rows.emplace_back(bar, line);
        });
    }

    std::ranges::stable_sort(rows, {}, [](const auto& row) { return chrono::sys_days{row.first.date}; });
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].first.date == rows[i - 1].first.date)
            collect([&] {
                reject(path, rows[i].second,
                       "日付 " + date_text(rows[i].first.date) + " が " + std::to_string(rows[i - 1].second) +
                           " 行目と重なっています");
            });
    if (rows.empty() && problems.empty()) collect([&] { marketdata::fail(path, "値の行がありません"); });
    if (!problems.empty()) throw InputErrors(std::move(problems));

    std::vector<DailyBar> bars;
    for (const auto& [bar, line] : rows) bars.push_back(bar);
    return bars;
}

}  // namespace importer
