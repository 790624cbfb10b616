// option225-odds-track: the track record of the odds over a price history.
// See --help.

#include <iostream>
#include <stdexcept>
#include <string>

#include "appsupport/command_line.h"
#include "appsupport/program_support.h"
#include "history/daily_bars.h"
#include "importer/folder_import.h"
#include "importer/import_command.h"
#include "marketdata/price_store.h"
#include "oddstrack/track.h"

namespace {

// What --help shows; main() also passes it along for its error reports. The default of 5 and the
// range of K are spelled here by hand, so they must change together with main() and
// every_argument().
const appsupport::ProgramHelp kHelp{
    .name = "option225-odds-track",
    .arguments = "[--every K] [--json] FILE.csv...",
    .description = R"(Replays a price history of the Nikkei 225 average and scores the odds the
option panel's text tool prints with --risk. For every K-th trading day it
computes the odds that option225-text --risk would have printed that
evening had the history up to that day been imported with option225-import:
the same 300 days and weeks, the same strikes and SQ days. The history
itself is the calendar: a weekday without a row was a closure. Each chance
of reaching a strike is scored against the days that followed: reached when
the high (calls) or the low (puts) of a trading day after the close, up to
and including the SQ day, reached the strike. SQ days after the last row are
not scored. The contract months' three SQ days and the next four weekly SQ
days (every Friday, the business day before when the exchange is closed)
are scored apart: the weekly ones follow under 週次SQ.

For each column, the estimate (到達(推定)), the model (到達(理論)) and the
history (到達(過去)), it prints the mean chance, the share that happened,
the Brier score (the mean of the squared differences between chance and
outcome; lower is better) and the reliability table: the chances in tenths,
each with its mean chance, the share that happened and the count. All
columns are scored over the same forecasts, those where each has a chance.
Neighbouring forecasts overlap in time: small differences in the Brier score
mean little.

The CSV files are read as option225-import reads them, several files merged
into one history the same way. A progress line goes to standard error.
)",
    .options = R"(  --every K         replay every K-th trading day from the first (default 5)
  --json            print the scores as JSON
  FILE.csv          a price history of the Nikkei 225 average
)",
    .files = "  FILE.csv          read only\n",
    .exit_status = R"(  0  the scores were printed
  1  bad input: each problem is reported on standard error
  2  wrong arguments
)",
    .examples =
        "  $ option225-odds-track nikkei225.csv\n"
        "  $ option225-odds-track --every 1 --json old.csv new.csv\n",
};

// The K of --every: a whole number from 1 on.
int every_argument(const std::string& text) {
    // The tests run in this order on purpose: only digits reach std::stoi, so it finds a number to
    // read, and six of them at most, so it can't overflow an int. A sign, a space or a decimal
    // point is refused, "0" fails the last test, and "0005" is taken as 5.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(text) < 1)
        throw std::invalid_argument("--every " + text + " is not a whole number from 1 to 999999");
    return std::stoi(text);
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = appsupport::answer_help_or_version(argc, argv, kHelp)) return *status;
    int every = 5;
    bool json = false;
    std::vector<importer::SecurityCsv> files;
    // every_argument() reports a bad value by throwing, and main() catches nothing itself, so the
    // parsing runs in here along with the reading and the replay.
    return importer::exit_status_of(kHelp, [&] {
        for (int i = 1; i < argc; ++i) {
            const std::string argument = argv[i];
            // Takes the next argument as the value, whatever it looks like: "--every --json" fails
            // in every_argument(). As the last argument it has no value and falls through to the
            // error for options below. When given twice, the last one counts.
            if (argument == "--every" && i + 1 < argc) {
                every = every_argument(argv[++i]);
            } else if (argument == "--json") {
                json = true;
            } else if (argument.starts_with("-")) {
                return appsupport::usage_error(kHelp, "unknown option or missing value: " + argument);
            } else {
                // Each file gets the same security code, which makes several files one history.
                // That is why front() below is the whole of it.
                files.push_back({static_cast<int>(marketdata::kNikkei225Code), argument});
            }
        }
        if (files.empty()) return appsupport::usage_error(kHelp, "no FILE.csv given");

        std::vector<std::string> notes;
        const std::vector<history::Security> securities = importer::read_securities(files, false, notes);
        // Notes and progress go to standard error, so standard output holds nothing but the scores
        // and --json can be piped on.
        for (const std::string& note : notes) std::cerr << appsupport::one_line(note) << '\n';
        const oddstrack::Replay replay =
            oddstrack::replay(securities.front().days, every, [](int done, int total) {
                // The carriage return rewrites the same line each time; only the last report, done
                // == total, ends it with a newline.
                std::cerr << "\r再現 " << done << " / " << total << " 日" << (done == total ? "\n" : "")
                          << std::flush;
            });
        const oddstrack::TrackRecord record = oddstrack::score(replay);
        // Printed only after the whole replay and scoring, so a failure on the way leaves no half
        // table or broken JSON behind.
        std::cout << (json ? oddstrack::render_json(record) : oddstrack::render_text(record));
        return 0;
    });
}
