// Writing a complete data folder from CSV price histories: the three date
// indexes, the daily, weekly and monthly price record files of each security,
// `holidays`, and a `driver` beside the folder that names it.
#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "history/daily_bars.h"
#include "importer/price_csv.h"
#include "importer/price_merge.h"

namespace importer {

struct SecurityCsv {
    int code = 0;  // 1000 to 9999
    std::filesystem::path csv;
};

// Reads a "CODE=FILE" argument. A code that is not four digits from 1000 to
// 9999, or a missing file name, raises std::invalid_argument.
SecurityCsv parse_security_argument(std::string_view argument);

// Reads the files of each security, several files of one code as one
// security in the order first given, and merges each security's days, a
// day that two files give differently taken from the later one with
// `prefer_later`; what the files skipped and the days overridden go to
// `notes`. Bad rows raise InputErrors holding them all, as
// import_data_folder does, a day that two files give differently with
// `later_wins_hint` as merge_price_rows says.
std::vector<history::Security> read_securities(const std::vector<SecurityCsv>& csvs, bool prefer_later,
                                               std::vector<std::string>& notes,
                                               std::string_view later_wins_hint = kPreferLaterHint);

struct ImportRequest {
    std::filesystem::path folder;         // the data folder to write
    std::vector<SecurityCsv> securities;  // the first code's trading days make the date indexes; a code given
                                          // more than once has its files merged
    std::optional<std::filesystem::path>
        holidays;                       // a `holidays` file of the user's; else the exchange's closures
    bool force = false;                 // replace an existing folder, and a `driver` naming another
    std::chrono::year holidays_year{};  // of the exchange's closures, when `holidays` is not given
    bool prefer_later = false;  // a day that two files of one code give differently is the later file's
    // Ends the refusal of such a day without `prefer_later`: how the user
    // takes the later file's days where the import is run.
    std::string later_wins_hint = kPreferLaterHint;
    // Called with each step's name as it is done: "staged" (staging folders
    // of killed runs removed, a new one made), "written", "synced" (on the
    // disk), "swapped" (in place of the old folder), "driver". Tests stop the
    // import there.
    std::function<void(std::string_view step)> after_step = {};
};

struct ImportResult {
    std::filesystem::path folder;                   // absolute
    std::filesystem::path driver;                   // beside the folder
    std::array<int, 3> periods{};                   // the dates in date.day, date.wek and date.mon
    std::vector<std::pair<int, int>> dropped_days;  // code and count of the days the date index lacks
    std::vector<std::string> notes;  // the rows the files skipped, one line for each kind and file
};

// What writing `request` would replace, which import_data_folder does only
// with `force`: the data folder where it exists, and a `driver` beside it
// that names another folder. A folder name that cannot be written raises as
// import_data_folder does.
struct Replaced {
    bool folder = false;
    bool driver = false;
};
Replaced replaced_by_import(const ImportRequest& request);

// Writes the data folder of `request`.
//
// The first security's trading days are the calendar: its latest 300 days,
// weeks (Monday to Sunday) and calendar months make the date indexes, each
// period dated by its last trading day; with fewer periods the index ends in
// zeros and the records after the newest are empty. A period that would
// hold a day skipped for being before 1970 is left out with the older ones.
// A week or a month takes the open of its first day, the highest high, the
// lowest low, the close of its last day and the summed volume. Days of
// another security that the first one lacks are dropped; periods in which it
// has no day are empty records.
//
// The folder is written in a hidden staging folder beside it, written
// through to the disk and then swapped with the old one in one rename, so
// that a failure or a kill at any instant leaves under its name the whole
// old folder or the whole new one; staging folders that killed runs left are
// removed first. An existing folder, or a `driver` that names another
// folder, is replaced only with `force`.
//
// The notes tell, after the rows skipped, of the days that a later file
// overrode (with `prefer_later`) and of each security and period kind whose
// volumes were left out: when some of the periods of a kind written have a
// volume and others have none, the volume-weighted figures would weigh them
// unlike, and that kind of the security is written without volume.
//
// Bad rows of the CSV files, and days that their files of one code give
// with different prices (unless `prefer_later`), raise InputErrors holding them in the order of the
// files; a missing file, an existing folder, a bad holiday list or a
// security sharing no day with the first one raises marketdata::DataError;
// a `holidays_year` outside the exchange calendar's years raises
// std::out_of_range.
ImportResult import_data_folder(const ImportRequest& request);

}  // namespace importer
