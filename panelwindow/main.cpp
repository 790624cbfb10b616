// option225: the option panel. Runs the start-up sequence in the current
// working folder and shows the panel, on the day and the data, until it is closed. See --help.

#include "appsupport/command_line.h"
#include "appsupport/day_clock.h"
#include "panelwindow/frm225option.h"
#include "windowkit/windowkit.h"

namespace {

const appsupport::ProgramHelp kHelp{
    .name = "option225",
    .arguments = "[OPTION]...",
    .description = R"(Shows the option panel for traders of Nikkei 225 index options, in Japanese.
At start it reads the data folder named by driver in the current working
folder and shows the latest daily close of the Nikkei 225 average with price
bands 15%, 10% and 7% above and 7%, 10% and 20% below it, each with the
option strike worth aiming at on the 250-yen grid, the 3%, 5% and 10%
variation widths, the days left to the SQ days of the next three contract
months, and a weekly composite index from 0 to 100 with its trend mark. A
price typed into the base price box recomputes the bands with the button
手動算出; the button オプションチャート画面 starts JQChart2. The data folder
is only read.
)",
    .options = appsupport::kWindowOptionsHelp,
    .files = std::string(appsupport::kPanelFilesHelp),
    .exit_status = appsupport::kWindowExitStatusHelp,
    .examples = "  $ cd ~/option225 && option225\n",
};

}  // namespace

int main(int argc, char** argv) {
    return windowkit::run_window_program(argc, argv, kHelp, [] {
        return panelwindow::run_panel(windowkit::working_folder(), appsupport::system_clock(),
                                      windowkit::program_messages());
    });
}
