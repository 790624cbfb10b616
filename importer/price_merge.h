// The days of one security from the rows of its price files, which may give
// a day more than once.
#pragma once

#include <chrono>
#include <string_view>
#include <vector>

#include "history/daily_bars.h"
#include "importer/price_csv.h"

namespace importer {

// A day that two files of one security give with different prices, taken
// from the later file.
struct OverriddenDay {
    std::chrono::year_month_day date;
    const PriceFile* earlier = nullptr;
    const PriceFile* later = nullptr;
    const PriceRow* earlier_row = nullptr;
    const PriceRow* later_row = nullptr;
};

// The days of one security from the rows of its files, oldest first. A day
// given in several rows, of one file or of several, is taken from the first
// of them in the order of `files`. Rows of one day must agree in whole
// cents, each with the first of its file and the first of each file with the
// row taken; a row that differs raises InputErrors naming both. When
// `overridden` is given, a file whose first row of a day differs from the
// row taken so far gives the day instead, and the day is added to it once,
// with the first file's row; rows of one file that differ still raise, and
// without `overridden` a line naming a day that two files give differently
// ends in `later_wins_hint`, which tells how to take the later file's. A
// security with no row at all raises InputErrors too, with a line for each
// of its files and the skipped_notes that tell why.
inline constexpr const char* kPreferLaterHint = " (後のファイルの値を採るときは --prefer-later を付けます)";
std::vector<history::DailyBar> merge_price_rows(const std::vector<PriceFile>& files,
                                                std::vector<OverriddenDay>* overridden = nullptr,
                                                std::string_view later_wins_hint = kPreferLaterHint);

}  // namespace importer
