#include "importer/price_csv.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "calendar/date_fields.h"
#include "marketdata/data_file.h"
#include "marketdata/data_format.h"
#include "marketdata/price_store.h"
#include "numbers/numeric.h"
#include "text/cp932.h"
#include "text/utf8.h"

namespace importer {

namespace chrono = std::chrono;

void ProblemList::add(std::string line) {
    if (lines.size() < kListedProblems)
        lines.push_back(std::move(line));
    else
        ++unlisted;
}

void ProblemList::add(const InputErrors& errors) {
    for (const std::string& line : errors.lines) add(line);
    unlisted += errors.unlisted;
    disagreements += errors.disagreements;
}

InputErrors::InputErrors(ProblemList problems)
    : std::runtime_error(problems.empty() ? std::string() : problems.lines.front()),
      lines(std::move(problems.lines)),
      unlisted(problems.unlisted),
      disagreements(problems.disagreements) {}

namespace {

enum Column : std::size_t { kDate, kOpen, kHigh, kLow, kClose, kVolume, kColumnCount };
constexpr std::array<std::string_view, kColumnCount> kColumnNames{"Date", "Open",  "High",
                                                                  "Low",  "Close", "Volume"};
// Other names of the columns: the Nikkei's English edition and Japanese
// headers.
constexpr std::array<std::array<std::string_view, 3>, kColumnCount> kOtherColumnNames{{
    {"Date of Data", "日付", "データ日付"},
    {"始値"},
    {"高値"},
    {"安値"},
    {"終値"},
    {"出来高"},
}};
constexpr std::array<Column, 4> kPriceColumns{kOpen, kHigh, kLow, kClose};
using ColumnPositions = std::array<std::optional<std::size_t>, kColumnCount>;

// The earliest and latest years whose dates a YYMMDD date index tells apart:
// numbers above 700000 are read as 19YYMMDD, the others as 20YYMMDD.

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";  // as spreadsheets write it

[[noreturn]] void reject(const std::string& path, std::size_t line, const std::string& what) {
    marketdata::fail(path, std::to_string(line) + " 行目: " + what);
}

bool same_name(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

bool names_column(std::string_view name, Column column) {
    return same_name(name, kColumnNames[column]) ||
           std::any_of(kOtherColumnNames[column].begin(), kOtherColumnNames[column].end(),
                       [&](std::string_view other) { return !other.empty() && same_name(name, other); });
}

// The lines of a text, ending in LF, CRLF or CR, one at a time: the lines
// of a large file cost no more memory than one of them. The next LF and the
// next CR are each looked for again only once passed, so that a file with
// one kind of line end is not searched to its end for the other at every
// line.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text), lf_(text.find('\n')), cr_(text.find('\r')) {}

    // The next line; nothing at the end.
    std::optional<std::string_view> next() {
        if (start_ >= text_.size()) return std::nullopt;
        if (lf_ < start_) lf_ = text_.find('\n', start_);
        if (cr_ < start_) cr_ = text_.find('\r', start_);
        const std::size_t end = std::min({lf_, cr_, text_.size()});
        const std::string_view line = text_.substr(start_, end - start_);
        start_ = end + (end == cr_ && end + 1 == lf_ ? 2 : 1);
        return line;
    }

    // Where the next line starts; the size of the text at the end.
    std::size_t position() const { return std::min(start_, text_.size()); }

private:
    std::string_view text_;
    std::size_t lf_;
    std::size_t cr_;
    std::size_t start_ = 0;
};

bool is_line_end(char c) { return c == '\n' || c == '\r'; }

// The last line of the text before `end`, where a line ended, read back
// from there as Lines reads it forward; `end` moves to where it starts.
std::string_view line_before(std::string_view text, std::size_t& end) {
    std::size_t content_end = end;
    if (content_end > 0 && text[content_end - 1] == '\n') --content_end;
    if (content_end > 0 && text[content_end - 1] == '\r') --content_end;  // CR, or the CR of CRLF
    std::size_t start = content_end;
    while (start > 0 && !is_line_end(text[start - 1])) --start;
    end = start;
    return text.substr(start, content_end - start);
}

// The header row's separator: the one of comma, semicolon and tab that it
// holds most often.
char separator_of(std::string_view header) {
    char separator = ',';
    std::ptrdiff_t most = 0;
    for (const char candidate : {',', ';', '\t'}) {
        const std::ptrdiff_t count = std::count(header.begin(), header.end(), candidate);
        if (count > most) {
            most = count;
            separator = candidate;
        }
    }
    return separator;
}

// The fields of one line, as views of the line, or of `unquoted` when it
// has double quotes. A field in double quotes may hold the separator, and ""
// within it stands for one quote. Blanks around a field are dropped. The
// rows of a file share the room of both, so that reading a row allocates
// nothing.
struct FieldSplitter {
    char separator;
    std::vector<std::string_view> fields;
    std::string unquoted;

    const std::vector<std::string_view>& split(std::string_view line) {
        if (line.find('"') != std::string_view::npos) return split_quoted(line);
        // A line without quotes, as nearly all are: each separator found by
        // the C library's search, which takes many bytes a step.
        fields.clear();
        for (std::size_t start = 0;;) {
            const std::size_t end = line.find(separator, start);
            fields.push_back(marketdata::trim_blanks(line.substr(start, end - start)));
            if (end == std::string_view::npos) return fields;
            start = end + 1;
        }
    }

private:
    const std::vector<std::string_view>& split_quoted(std::string_view line) {
        fields.clear();
        // The line without its quotes is never longer than the line: with
        // that room taken first, the views into it stay valid.
        unquoted.clear();
        unquoted.reserve(line.size());
        std::size_t start = 0;
        const auto end_field = [&] {
            fields.push_back(marketdata::trim_blanks(std::string_view(unquoted).substr(start)));
            start = unquoted.size();
        };
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                unquoted += '"';
                ++i;
            } else if (c == '"') {
                quoted = !quoted;
            } else if (c == separator && !quoted) {
                end_field();
            } else {
                unquoted += c;
            }
        }
        end_field();
        return fields;
    }
};

bool all_empty(const std::vector<std::string_view>& fields) {
    return std::all_of(fields.begin(), fields.end(), [](std::string_view field) { return field.empty(); });
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether the fields of a line hold a date as the rows write it: a field
// that starts with four digits and a dash or a slash. Digits, these marks,
// quotes and the separators are never part of a CP932 double-byte
// character, so the raw bytes tell it in either encoding.
bool holds_date(const std::vector<std::string_view>& fields) {
    return std::any_of(fields.begin(), fields.end(), [](std::string_view field) {
        return field.size() > 4 && std::all_of(field.begin(), field.begin() + 4, is_digit) &&
               (field[4] == '-' || field[4] == '/');
    });
}

// The lines of `text` that are not CP932, as problems. Line ends are the
// same bytes in both encodings, and no CP932 character holds them, so the
// text is CP932 when each of its lines is.
ProblemList non_cp932_lines(const std::string& path, std::string_view text) {
    ProblemList problems;
    Lines lines(text);
    for (std::size_t line = 1; const std::optional<std::string_view> bytes = lines.next(); ++line)
        if (!text::cp932_to_utf8(*bytes))
            problems.add(path + ": " + std::to_string(line) +
                         " 行目: UTF-8 でも CP932 でもない文字があります");
    return problems;
}

ColumnPositions read_header(const std::string& path, const std::vector<std::string_view>& names) {
    ColumnPositions positions;
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t column = 0; column < kColumnCount; ++column) {
            if (!names_column(names[i], static_cast<Column>(column))) continue;
            if (positions[column])
                reject(path, 1, "列 " + std::string(kColumnNames[column]) + " が二つあります");
            positions[column] = i;
        }
    std::string missing;
    for (std::size_t column = 0; column < kVolume; ++column)
        if (!positions[column]) missing += (missing.empty() ? "" : ", ") + std::string(kColumnNames[column]);
    if (!missing.empty())
        reject(path, 1,
               "列 " + missing + " がありません (見出しの行に Date, Open, High, Low, Close が要ります)");
    return positions;
}

// YYYY-MM-DD or YYYY/MM/DD, the month and day with one or two digits; a
// date that is not ok() when the text is none. (Not an optional: the date
// and its flag, written apart and read as one, stall every row.)
chrono::year_month_day parse_date(std::string_view text) {
    constexpr chrono::year_month_day kNoDate{};  // month 0
    if (text.size() < 5 || (text[4] != '-' && text[4] != '/')) return kNoDate;
    const std::optional<calendar::DateFields> fields = calendar::read_date_fields(text, {text[4], true});
    if (!fields) return kNoDate;
    return calendar::date_in_year(*fields, chrono::year{fields->year});
}

struct Row {
    const std::string& path;
    std::size_t line;
    const std::array<std::string_view, kColumnCount>& fields;

    [[noreturn]] void reject_value(Column column, const std::string& what) const {
        reject(path, line,
               "列 " + std::string(kColumnNames[column]) + " の値 \"" +
                   text::printable_excerpt(fields[column]) + "\" " + what);
    }
};

struct Price {
    float value;   // as stored
    double cents;  // as written, rounded to whole cents
};

// A price as stored: a number above 0 that a 32-bit float holds.
Price price_field(const Row& row, Column column) {
    const std::optional<double> number = marketdata::parse_plain_number(row.fields[column]);
    if (!number) row.reject_value(column, "が数値ではありません");
    float value = 0;
    try {
        value = numbers::to_float32(*number);
    } catch (const numbers::ArithmeticError&) {
        row.reject_value(column, "が 32 ビット浮動小数点数に収まりません");
    }
    if (!(value > 0)) row.reject_value(column, "が 0 より大きくありません");
    return {value, std::round(*number * 100)};
}

// The day of a row that is not blank into `rows`, or nothing when the row
// is one that is skipped (counted in `skipped`).
void read_row(const Row& row, SkippedRows& skipped, std::vector<PriceRow>& rows) {
    const auto& fields = row.fields;
    const chrono::year_month_day date = parse_date(fields[kDate]);
    if (!date.ok()) row.reject_value(kDate, "が YYYY-MM-DD でも YYYY/MM/DD でもない日付です");
    if (date.year() < chrono::year{marketdata::kFirstIndexYear}) {
        ++skipped.before_1970;
        skipped.latest_before_1970 = std::max(skipped.latest_before_1970.value_or(date), date);
        return;
    }
    if (date.year() > chrono::year{marketdata::kLastIndexYear})
        row.reject_value(kDate, "が " + std::to_string(marketdata::kFirstIndexYear) + " 年から " +
                                    std::to_string(marketdata::kLastIndexYear) + " 年までに入りません");
    if (std::all_of(kPriceColumns.begin(), kPriceColumns.end(), [&](Column column) {
            return fields[column].empty() || same_name(fields[column], "null");
        })) {
        ++skipped.without_prices;
        return;
    }

    // Made in place, not copied in (a copy of a row written a field at a
    // time stalls on reading it whole); a rejected row is taken out again.
    PriceRow& result = rows.emplace_back();
    try {
        result.line = row.line;
        history::DailyBar& bar = result.bar;
        bar.date = date;
        float* const values[] = {&bar.open, &bar.high, &bar.low, &bar.close};
        for (std::size_t k = 0; k < kPriceColumns.size(); ++k) {
            const Price price = price_field(row, kPriceColumns[k]);
            *values[k] = price.value;
            result.cents[k] = price.cents;
        }
        if (bar.high < bar.low)
            reject(row.path, row.line,
                   "高値 " + text::printable_excerpt(fields[kHigh]) + " が安値 " +
                       text::printable_excerpt(fields[kLow]) + " より低くなっています");
        if (!fields[kVolume].empty()) {
            const std::optional<double> volume = marketdata::parse_plain_number(fields[kVolume]);
            if (!volume || !std::isfinite(*volume) || *volume < 0)
                row.reject_value(kVolume, "が 0 以上の有限の数ではありません");
            bar.volume = *volume;
        }
    } catch (...) {
        rows.pop_back();
        throw;
    }
}

}  // namespace

PriceFile read_price_csv(const std::string& path, std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
    Lines lines(bytes);
    const std::optional<std::string_view> first_line = lines.next();
    const char separator = separator_of(first_line.value_or(""));

    PriceFile file{path, {}, {}};
    // The rows end with the last line holding a date; the header always
    // counts. What follows is a notice or a footer, counted and left unread.
    const auto end_of = [&](std::string_view line) {
        return static_cast<std::size_t>(line.data() - bytes.data()) + line.size();
    };
    // Read back from the end, it is found without reading the rows twice.
    std::size_t rows_end = first_line ? end_of(*first_line) : 0;
    FieldSplitter splitter{separator, {}, {}};
    for (std::size_t end = bytes.size(); end > lines.position();) {
        const std::string_view line = line_before(bytes, end);
        const std::vector<std::string_view>& fields = splitter.split(line);
        if (holds_date(fields)) {
            rows_end = end_of(line);
            break;
        }
        ++(all_empty(fields) ? file.skipped.blank : file.skipped.notices);
    }
    const std::string_view rows_part = bytes.substr(0, rows_end);

    // UTF-8 when the rows all are, else CP932; each line is read in UTF-8 as
    // it is reached, a CP932 one into room that the lines share.
    const bool utf8 = text::is_valid_utf8(rows_part);
    if (!utf8)
        if (ProblemList problems = non_cp932_lines(path, rows_part); !problems.empty())
            throw InputErrors(std::move(problems));
    std::string converted;
    const auto utf8_text = [&](std::string_view line) -> std::string_view {
        if (utf8) return line;
        converted = text::cp932_to_utf8(line).value();
        return converted;
    };

    ProblemList problems;
    const auto collect = [&](auto&& step) {
        try {
            step();
        } catch (const marketdata::DataError& error) {
            problems.add(error.what());
        }
    };

    Lines rows(rows_part);
    ColumnPositions positions;
    collect([&] { positions = read_header(path, splitter.split(utf8_text(rows.next().value_or("")))); });
    if (!problems.empty()) throw InputErrors(std::move(problems));
    std::size_t needed = 0;
    for (const std::optional<std::size_t>& position : positions)
        if (position) needed = std::max(needed, *position + 1);

    for (std::size_t line = 2; const std::optional<std::string_view> text = rows.next(); ++line) {
        const std::vector<std::string_view>& all_fields = splitter.split(utf8_text(*text));
        if (all_empty(all_fields)) {
            ++file.skipped.blank;
            continue;
        }
        collect([&] {
            if (all_fields.size() < needed)
                reject(path, line,
                       "列が " + std::to_string(all_fields.size()) + " 個しかありません (" +
                           std::to_string(needed) + " 個要ります)");
            // The fields in column order, so that messages can name them.
            std::array<std::string_view, kColumnCount> fields;
            for (std::size_t column = 0; column < kColumnCount; ++column)
                if (positions[column]) fields[column] = all_fields[*positions[column]];
            read_row({path, line, fields}, file.skipped, file.rows);
        });
    }
    if (!problems.empty()) throw InputErrors(std::move(problems));
    return file;
}

}  // namespace importer
