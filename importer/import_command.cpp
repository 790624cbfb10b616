/*
 * Turns a command line into one folder import and the outcome into an exit status.
 * run_import_command first answers help and version requests, then gathers the arguments into an
 * ImportRequest, checks that they fit together, hands it to import_data_folder and prints the
 * result to standard output. Parsing and import both run as the work of exit_status_of, so an
 * exception from either becomes a message and a status in one place. The same help record serves
 * the help request and the usage errors.
 */
#include "importer/import_command.h"

#include <exception>
#include <iostream>
#include <stdexcept>

#include "appsupport/command_line.h"
#include "appsupport/program_support.h"
#include "exchangecalendar/exchange_calendar.h"
#include "importer/folder_import.h"
#include "importer/price_csv.h"

namespace importer {

namespace {

// The year range 2007 to 2099 and the 64 MiB limit are plain text in here, while the code takes
// them from constants. A change to kFirstCalendarYear, kLastCalendarYear or kMaxCsvBytes has to be
// carried over by hand.
const appsupport::ProgramHelp kHelp{
    .name = "option225-import",
    .arguments =
        "--out FOLDER [--force] [--prefer-later] [--holidays FILE | --holidays-year YYYY] CODE=FILE.csv...",
    .description = R"(Writes a data folder for the option panel from CSV price histories: the date
indexes date.day, date.wek and date.mon, the daily, weekly and monthly price
record files of each security, and holidays; and, beside the folder, a driver
file naming it. Start the panel in the folder that holds driver.

The FIRST security given sets the calendar: its latest 300 trading days,
weeks (Monday to Sunday) and calendar months make the date indexes, each
period dated by its last trading day. Days of the other securities that it
lacks are dropped; days it has that they lack are written as empty records.
A week or month takes the open of its first day, the highest high, the lowest
low, the close of its last day and the summed volume.

Each CSV file has a header line naming its columns Date, Open, High, Low,
Close and optionally Volume, in any case and order (Date of Data, 日付,
データ日付, 始値, 高値, 安値, 終値 and 出来高 count the same; other columns
are ignored), separated by commas, semicolons or tabs. The Nikkei's daily
files (Japanese and English editions) and Yahoo-style histories are read as
downloaded. The encoding is UTF-8 (with or without a byte-order mark) or
CP932 (Shift_JIS), found from the bytes. Dates are YYYY-MM-DD or YYYY/MM/DD,
up to 2069; rows may come in any order. Prices must be numbers above 0 that
a 32-bit float holds, the high not below the low; a volume is a number of 0
or more, an empty one counts as 0. A file of more than 64 MiB (far more than
sixty years of days) is refused unread.

Skipped, and counted in one line for each kind: rows dated before 1970, rows
whose prices are all null or empty, lines after the last dated row (a
notice), blank lines. Nothing is written when an input is bad: every bad row
is reported with its line number, as is a day that two rows give with
different prices (with --prefer-later, a day that two files give differently
is taken from the later one and reported).

A security whose written days have a volume on some days and none on others
(no Volume column, an empty or a zero volume) is written without volume,
and a line says so: the panel's volume-weighted figures weigh every week
alike only then.

The folder is replaced in one atomic step: a run stopped at any instant
leaves the whole old folder or the whole new one, and the next run removes
what it left beside it.
)",
    .options = R"(  --out FOLDER      the data folder to write; its parent folder is made if
                    need be
  --force           replace an existing FOLDER, and a driver beside it that
                    names another folder
  --prefer-later    where files of one CODE give a day with different prices,
                    take the file given later; the days taken so are counted
                    and the first few shown with both closes
  --holidays FILE   the holidays file to use (month/day items, at most 30);
                    without it the Japanese exchange's weekday closures of
                    this year are written, computed by rule (national
                    holidays with their substitute and in-between days, 1/2,
                    1/3 and 12/31)
  --holidays-year YYYY
                    write the exchange's closures of year YYYY instead
                    (2007 to 2099)
  CODE=FILE.csv     the price history of security CODE, 1000 to 9999 (the
                    panel reads 1004, the Nikkei 225 average); a CODE given
                    more than once has its files merged: days in several of
                    them must agree to the cent, unless --prefer-later
)",
    .files = R"(  FOLDER/date.day, FOLDER/date.wek, FOLDER/date.mon
                    the daily, weekly and monthly date indexes, written
  FOLDER/d, FOLDER/w, FOLDER/m
                    the daily, weekly and monthly price record files of each
                    security, written: d/1/d1004 holds the daily records of
                    1004
  FOLDER/holidays   the holidays, written
  driver            beside FOLDER, written to name it
)",
    .exit_status = R"(  0  the folder was written
  1  bad input, or an existing folder: each problem is reported on
     standard error
  2  wrong arguments
)",
    .examples = R"(  $ option225-import --out ~/option225/data 1004=nikkei225.csv
  $ option225-import --force --out ~/option225/data 1004=old.csv 1004=new.csv
  $ cd ~/option225 && option225
)",
};

// The year of --holidays-year: four digits, within the calendar's years.
std::chrono::year holidays_year_argument(const std::string& text) {
    // The digit check comes before std::stoi, which would otherwise take a leading sign or space
    // and stop quietly at a trailing letter. Four digits cannot overflow an int. Other text, such
    // as "20x5" or "208", becomes 0 and is refused by the range check below with the same message.
    const int year =
        text.size() == 4 && text.find_first_not_of("0123456789") == std::string::npos ? std::stoi(text) : 0;
    // Refusing the year here makes it a usage error. Left to import_data_folder, it would raise
    // std::out_of_range, which exit_status_of reports as a failed import with status 1.
    if (std::chrono::year{year} < exchangecalendar::kFirstCalendarYear ||
        std::chrono::year{year} > exchangecalendar::kLastCalendarYear)
        throw std::invalid_argument("--holidays-year " + text + " is not a year from " +
                                    std::to_string(static_cast<int>(exchangecalendar::kFirstCalendarYear)) +
                                    " to " +
                                    std::to_string(static_cast<int>(exchangecalendar::kLastCalendarYear)));
    return std::chrono::year{year};
}

}  // namespace

// Runs `work` and passes its return value through, or turns what it throws into a status. The
// first handler that matches wins, so std::invalid_argument must stay ahead of its base
// std::exception, or wrong arguments would end as status 1.
int exit_status_of(const appsupport::ProgramHelp& help, const std::function<int()>& work) {
    try {
        return work();
    } catch (const InputErrors& errors) {
        for (const std::string& line : errors.lines) std::cerr << appsupport::one_line(line) << '\n';
        // `unlisted` counts problems beyond those held in `lines`, so the user learns that the
        // list above is incomplete.
        if (errors.unlisted > 0) std::cerr << "ほか " << errors.unlisted << " 件の誤りがあります\n";
        return 1;
    } catch (const std::invalid_argument& error) {
        // This also catches what import_data_folder itself throws for its arguments: `--out /`,
        // for instance, passes the parser but leaves target_of with an empty folder name.
        return appsupport::usage_error(help, error.what());
    } catch (const std::exception& error) {
        std::cerr << appsupport::one_line(error.what()) << '\n';
        return 1;
    }
}

int run_import_command(int argc, char** argv, const std::function<void(std::string_view step)>& after_step) {
    // Comes before any parsing, so a help or version request is answered even when other arguments
    // are wrong.
    if (const auto status = appsupport::answer_help_or_version(argc, argv, kHelp)) return *status;
    ImportRequest request;
    // The default is this year by the local date; --holidays-year overwrites it in the loop.
    request.holidays_year = appsupport::local_today().year();
    request.after_step = after_step;
    // holidays_year holds a year in either case, so only this flag tells a year the user gave from
    // the default.
    bool year_given = false;
    return exit_status_of(kHelp, [&] {
        for (int i = 1; i < argc; ++i) {
            const std::string argument = argv[i];
            // Keeps argv[++i] within the arguments. A final "--out" with nothing after it matches
            // no option branch and falls to the one for leading dashes, whose message therefore
            // names both causes.
            const bool has_value = i + 1 < argc;
            if (argument == "--out" && has_value) {
                request.folder = argv[++i];
            } else if (argument == "--holidays" && has_value) {
                request.holidays = argv[++i];
            } else if (argument == "--holidays-year" && has_value) {
                request.holidays_year = holidays_year_argument(argv[++i]);
                year_given = true;
            } else if (argument == "--force") {
                request.force = true;
            } else if (argument == "--prefer-later") {
                request.prefer_later = true;
            } else if (argument.starts_with("-")) {
                return appsupport::usage_error(kHelp, "unknown option or missing value: " + argument);
            } else {
                // The order of the arguments is kept, and it matters: the first code sets the
                // calendar, and with --prefer-later the later file of a code wins.
                request.securities.push_back(parse_security_argument(argument));
            }
        }
        // Checked after the loop, so options and securities may come in any order. An empty value
        // for --out counts as missing too.
        if (request.folder.empty()) return appsupport::usage_error(kHelp, "--out FOLDER is missing");
        if (request.securities.empty()) return appsupport::usage_error(kHelp, "no CODE=FILE.csv given");
        // import_data_folder ignores holidays_year when a holidays file is given, so without this
        // check the user's year would be dropped silently.
        if (request.holidays && year_given)
            return appsupport::usage_error(kHelp, "--holidays and --holidays-year exclude each other");

        // Throws on failure, so the notes and the summary below are printed only for a folder that
        // was written and put in place.
        const ImportResult result = import_data_folder(request);
        for (const std::string& note : result.notes) std::cout << appsupport::one_line(note) << '\n';
        // The periods stand in the order daily, weekly, monthly and count dated entries only: 120
        // trading days give 120, not the 300 slots of the index.
        std::cout << result.folder.string() << ": 日足 " << result.periods[0] << "、週足 "
                  << result.periods[1] << "、月足 " << result.periods[2] << " 期間を書きました\n";
        for (const auto& [code, count] : result.dropped_days)
            std::cout << "銘柄 " << code << ": 銘柄 " << request.securities.front().code << " にない日付 "
                      << count << " 日を除きました\n";
        // The folder in the result has lost any trailing separator, so `--out data/` still gives
        // the name "data" here.
        std::cout << result.driver.string() << ": " << result.folder.filename().string()
                  << "/ を指しています\n";
        return 0;
    });
}

}  // namespace importer
