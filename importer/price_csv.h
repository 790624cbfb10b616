// Reading a price history from a CSV file as brokers and public sites export
// it: a header row naming the columns, then one trading day a row.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace importer {

struct DailyBar {
    std::chrono::year_month_day date;
    float open = 0, high = 0, low = 0, close = 0;  // as stored: 32-bit, above 0
    double volume = 0;                             // 0 when the file has no Volume column
};

// Problems found in the input, one line each: "<file>: <line> 行目: <what>".
// Only the first kListed are kept as text and the rest are counted, so that a
// file of the wrong kind fills neither the memory nor the terminal.
struct ProblemLines {
    static constexpr std::size_t kListed = 20;
    std::vector<std::string> listed;
    std::size_t unlisted = 0;

    void add(std::string line);
    bool empty() const { return listed.empty(); }
};

struct InputErrors : std::runtime_error {
    std::vector<std::string> lines;  // the first ProblemLines::kListed problems
    std::size_t unlisted = 0;        // how many more there are
    explicit InputErrors(ProblemLines problems);
};

// Reads the CSV `text` of the file `path` (the name used in messages).
//
// The header row names Date, Open, High, Low, Close and optionally Volume in
// any case and order; other columns are ignored. Fields are separated by
// commas, semicolons or tabs, whichever the header row uses most, and may
// stand in double quotes. Dates are YYYY-MM-DD or YYYY/MM/DD (one-digit
// months and days too) from 1970 to 2069, the years that a YYMMDD date index
// can hold. Rows come in any order; blank lines are skipped.
//
// Returns the days oldest first. Every bad row is reported, each with its
// line number, in one InputErrors (the first ones as text, see ProblemLines): a missing field, a date that is none or is
// given twice, a price that is no number, not above 0 or beyond the 32-bit
// float range, a high below the low, a volume that is negative or not finite.
// An empty Volume field reads as 0.
std::vector<DailyBar> parse_price_csv(const std::string& path, std::string_view text);

}  // namespace importer
