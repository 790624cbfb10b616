// option225-text: runs the option panel's start-up sequence in the current
// working folder and prints the panel instead of showing it. See --help.

#include <chrono>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "appsupport/command_line.h"
#include "appsupport/program_support.h"
#include "design/design.h"
#include "marketdata/sample_data.h"
#include "panel/option_panel.h"
#include "startup/close_texts.h"
#include "startup/startup_odds.h"
#include "texttool/risk_text.h"

namespace {

// Used both to answer a help request and to report wrong arguments. A new option has to be added
// to the argument line and the options text here as well as to the loop in main.
const appsupport::ProgramHelp kHelp{
    .name = "option225-text",
    .arguments = "[--json] [--recalc TEXT]... | --risk [--json]",
    .description = R"(Runs the option panel's start-up sequence in the current working folder and
prints the panel as text instead of showing its window: the latest close of
the Nikkei 225 average with its price bands and option strikes, the
variation widths, the days left to the next three SQ days, and the weekly
composite index and trend mark. With --risk it prints instead, for each band's
strike and each of the three SQ days and then the next four weekly SQ days
(every Friday, the business day before when the exchange is closed), how
likely the index is to reach the strike and to settle beyond it: from the
daily volatility (HV20, HV60) with zero drift, from the history (weekly; for
a weekly SQ day less than a week ahead, daily), and the estimate made from
both. The data folder is only read.

When the latest close is more than five trading days before today (by the
exchange calendar: weekends and the data folder's holidays), a line on
standard error says so with its date; the figures are the same.
)",
    .options = R"(  --json            print every control of the panel as JSON
  --recalc TEXT     type TEXT into the base price box and click the manual
                    recalculation button; given more than once, in the
                    order given
  --risk            print the volatility, the expected move to each SQ day
                    and the odds of each strike instead of the panel; not
                    with --recalc, whose typed price has no part in them
)",
    .files = std::string(appsupport::kPanelFilesHelp),
    .exit_status = R"(  0  the panel was printed
  1  a file is missing or bad: one line naming it is printed on standard
     error
  2  wrong arguments, or a --recalc price too large for the arithmetic
)",
    .examples =
        "  $ cd ~/option225 && option225-text --recalc 38000\n"
        "  $ cd ~/option225 && option225-text --risk --json\n",
};

}  // namespace

// Parses all arguments before reading any data, then takes one of two separate paths: the odds for
// --risk, otherwise the panel with its typed prices. Either way the figures are printed last, so a
// run that ends with status 1 or 2 after the arguments are accepted has put nothing on standard
// output.
int main(int argc, char** argv) {
    // Goes first because the loop below does not know the help and version options and would
    // reject them.
    if (const auto status = appsupport::answer_help_or_version(argc, argv, kHelp)) return *status;
    bool json = false, risk = false;
    std::vector<std::string> recalcs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0) {
            json = true;
        } else if (std::strcmp(argv[i], "--risk") == 0) {
            // Only noted here: the clash with --recalc is checked after the loop, so the order of
            // the two options does not matter.
            risk = true;
        } else if (std::strcmp(argv[i], "--recalc") == 0 && i + 1 < argc) {
            // The next argument is taken as it stands, so "--recalc --json" types the text --json.
            // A --recalc at the very end fails the i + 1 < argc test and ends in the usage error.
            recalcs.emplace_back(argv[++i]);
        } else {
            return appsupport::usage_error(kHelp, std::string("unknown option or missing value: ") + argv[i]);
        }
    }

    // The odds come from the start-up strikes: a typed price has no part in them.
    if (risk && !recalcs.empty()) return appsupport::usage_error(kHelp, "--risk does not go with --recalc");

    // Handed to the start-up by either path; the --risk path also reads its data folder afterwards
    // for the sample notice.
    marketdata::PriceStore store;
    // Taken once, so the start-up and the old-data notice reckon from the same day even when the
    // run crosses midnight.
    const std::chrono::year_month_day today = appsupport::local_today();
    if (risk) {
        // Declared outside the try block because both are printed after it.
        odds::RiskReport report;
        std::string old_data_notice;
        try {
            // One read serves both steps below: the odds are made from it, and its calendar counts
            // how old the close is.
            const startup::StartupRead read = startup::read_startup(store, ".", today);
            report = startup::startup_odds(read, store);
            old_data_notice = startup::old_data_notice(report.close_date, today, read.calendar);
        } catch (const std::exception& error) {
            // The message is passed through one_line to keep the promise of one line in the help's
            // exit status text.
            std::cerr << appsupport::one_line(error.what()) << '\n';
            return 1;
        }
        // Notices go to standard error, so the JSON on standard output can be piped into a parser.
        if (marketdata::is_sample_data(store.data_folder)) std::cerr << design::kSampleDataNotice << '\n';
        if (!old_data_notice.empty()) std::cerr << old_data_notice << '\n';
        std::cout << (json ? texttool::render_risk_json(report) : texttool::render_risk_text(report));
        return 0;
    }
    panel::PanelState state;
    try {
        state = panel::run_startup(store, ".", today);
    } catch (const std::exception& error) {
        std::cerr << appsupport::one_line(error.what()) << '\n';
        return 1;
    }
    // Every price is typed into the same state, so each click starts from what the one before it
    // left.
    for (const std::string& text : recalcs) {
        // The box must be filled before the click, which is given nothing but the state.
        state[panel::kTypedPriceBox].text = text;
        // Only TooLarge ends the run; after any other result the next price is tried. With two
        // prices of which the second is too large, the panel is not printed, not even as the first
        // left it.
        if (panel::command1_click(state) == panel::RecalcResult::TooLarge) {
            std::cerr << panel::kTooLargeMessage << '\n';
            return 2;
        }
    }
    if (state.sample_data) std::cerr << design::kSampleDataNotice << '\n';
    if (!state.old_data_notice.empty()) std::cerr << state.old_data_notice << '\n';
    std::cout << (json ? panel::render_json(state) : panel::render_text(state));
    return 0;
}
