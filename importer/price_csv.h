// Reading price histories from CSV files as traders download them: a header
// row naming the columns, then one trading day a row. The Nikkei's daily
// files (Japanese and English editions), Yahoo-style histories and plain
// exports all have this shape.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "history/daily_bars.h"

namespace importer {

// Problems are listed up to this many and the others only counted: a file
// of the wrong kind holds one in each of its millions of lines.
constexpr std::size_t kListedProblems = 20;

// Sixty years of daily rows take a few MiB; a larger file is no price history
// and is refused before it is read.
constexpr std::size_t kMaxCsvBytes = std::size_t{64} << 20;

struct InputErrors;

// Problems found in the input, one line each: "<file>: <line> 行目: <what>",
// gathered in the order found.
struct ProblemList {
    std::vector<std::string> lines;  // the first kListedProblems
    std::size_t unlisted = 0;        // the problems after them
    std::size_t disagreements = 0;   // of all of them, days that two files of one code give differently
    void add(std::string line);
    void add(const InputErrors& errors);  // after the ones already here
    bool empty() const { return lines.empty(); }
};

struct InputErrors : std::runtime_error {
    std::vector<std::string> lines;  // the first kListedProblems
    std::size_t unlisted = 0;        // the problems after them
    std::size_t disagreements = 0;   // of all of them, days that two files of one code give differently
    explicit InputErrors(ProblemList problems);
};

// One day of a file, with its prices as written in whole cents: two rows of
// one day agree when their cents do, however the file rounded its prices.
struct PriceRow {
    history::DailyBar bar;
    std::array<double, 4> cents{};  // open, high, low, close
    std::size_t line = 0;
};

// The rows of a file left out without stopping the import, by kind.
struct SkippedRows {
    int before_1970 = 0;  // the data folder's dates start in 1970
    std::optional<std::chrono::year_month_day> latest_before_1970;
    int without_prices = 0;  // every price "null" or empty: a day without data
    int notices = 0;         // after the last row holding a date, holding none: a notice or footer
    int blank = 0;
};

struct PriceFile {
    std::string path;            // the name used in messages
    std::vector<PriceRow> rows;  // in file order
    SkippedRows skipped;
};

// Reads the CSV `bytes` of the file `path`.
//
// The lines are read one at a time, so that the memory taken stays a small
// multiple of the file's size however many lines it holds.
//
// The encoding is found from the bytes: UTF-8, with or without a byte-order
// mark, when the lines up to the last one holding a date are valid UTF-8,
// else CP932. The lines after it are not read at all, so a notice there in
// any encoding neither decides the encoding nor stops the import.
//
// The header row names Date, Open, High, Low, Close and optionally Volume in
// any case and order (Date of Data, 日付 or データ日付, 始値, 高値, 安値,
// 終値, 出来高 count the same); other columns are ignored. Fields are
// separated by commas, semicolons or tabs, whichever the header row uses
// most, and may stand in double quotes. Dates are YYYY-MM-DD or YYYY/MM/DD
// (one-digit months and days too) up to 2069, the last year a YYMMDD date
// index can hold.
//
// Skipped and counted: rows dated before 1970, rows whose four prices are
// all "null" or empty, lines after the last row holding a date, blank lines.
// Every other bad row is reported, each with its line number, in one
// InputErrors (the first kListedProblems listed, the others counted): a
// line that is neither UTF-8 nor CP932, a missing field, a date that is none
// or after 2069, a price that is no number, not above 0 or beyond the 32-bit
// float range, a high below the low, a volume that is negative or not
// finite. An empty Volume field reads as 0.
PriceFile read_price_csv(const std::string& path, std::string_view bytes);

}  // namespace importer
