// option225-import: writes a data folder for the option panel from CSV price
// histories. See --help.

#include <cstring>
#include <exception>
#include <iostream>
#include <stdexcept>

#include "appsupport/command_line.h"
#include "appsupport/program_support.h"
#include "importer/folder_import.h"
#include "importer/price_csv.h"

namespace {

const appsupport::ProgramHelp kHelp{
    .name = "option225-import",
    .arguments = "--out FOLDER [--force] [--holidays FILE] CODE=FILE.csv...",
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

Each CSV file has a header row naming Date, Open, High, Low, Close and
optionally Volume, in any case and order (other columns are ignored),
separated by commas, semicolons or tabs. Dates are YYYY-MM-DD or YYYY/MM/DD,
1970 to 2069; rows may come in any order. Prices must be numbers above 0 that
a 32-bit float holds, the high not below the low; a volume is a number of 0
or more, an empty one counts as 0. A file of more than 64 MiB (far more than
sixty years of days) is refused unread.

Nothing is written when an input is bad: every bad row is reported with its
line number.
)",
    .options = R"(  --out FOLDER      the data folder to write; its parent folder is made if
                    need be
  --force           replace an existing FOLDER, and a driver beside it that
                    names another folder
  --holidays FILE   the holidays file to use (month/day items, at most 30);
                    without it the Japanese exchange holidays are written
  CODE=FILE.csv     the price history of security CODE, 1000 to 9999 (the
                    panel reads 1004, the Nikkei 225 average)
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
  $ cd ~/option225 && option225
)",
};

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = appsupport::answer_help_or_version(argc, argv, kHelp)) return *status;
    importer::ImportRequest request;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string argument = argv[i];
            const bool has_value = i + 1 < argc;
            if (argument == "--out" && has_value) {
                request.folder = argv[++i];
            } else if (argument == "--holidays" && has_value) {
                request.holidays = argv[++i];
            } else if (argument == "--force") {
                request.force = true;
            } else if (argument.starts_with("-")) {
                return appsupport::usage_error(kHelp, "unknown option or missing value: " + argument);
            } else {
                request.securities.push_back(importer::parse_security_argument(argument));
            }
        }
        if (request.folder.empty()) return appsupport::usage_error(kHelp, "--out FOLDER is missing");
        if (request.securities.empty()) return appsupport::usage_error(kHelp, "no CODE=FILE.csv given");

        const importer::ImportResult result = importer::import_data_folder(request);
        std::cout << result.folder.string() << ": 日足 " << result.periods[0] << "、週足 " << result.periods[1]
                  << "、月足 " << result.periods[2] << " 期間を書きました\n";
        for (const auto& [code, count] : result.dropped_days)
            std::cout << "銘柄 " << code << ": 銘柄 " << request.securities.front().code << " にない日付 " << count
                      << " 日を除きました\n";
        std::cout << result.driver.string() << ": " << result.folder.filename().string() << "/ を指しています\n";
        return 0;
    } catch (const importer::InputErrors& errors) {
        for (const std::string& line : errors.lines) std::cerr << appsupport::one_line(line) << '\n';
        if (errors.unlisted > 0) std::cerr << "ほか " << errors.unlisted << " 件の誤りがあります\n";
        return 1;
    } catch (const std::invalid_argument& error) {
        return appsupport::usage_error(kHelp, error.what());
    } catch (const std::exception& error) {
        std::cerr << appsupport::one_line(error.what()) << '\n';
        return 1;
    }
}
