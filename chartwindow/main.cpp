// JQChart2: the option chart. Loads the data folder named by `driver` in the
// current working folder, where the option panel starts it, and shows the
// chart until it is closed. See --help.

#include "appsupport/command_line.h"
#include "appsupport/day_clock.h"
#include "chartwindow/jqchart2.h"
#include "windowkit/windowkit.h"

namespace {

const appsupport::ProgramHelp kHelp{
    .name = "JQChart2",
    .arguments = "[OPTION]...",
    .description = R"(Shows the option chart that the option panel's button オプションチャート画面
starts, in the panel's working folder: the daily candles of the Nikkei 225
average with the panel's price bands and strikes from the latest close and
the SQ days of the next three contract months, and below them the weekly
composite index and trend. The wheel and the + and - keys zoom the time
axis, a drag and the arrow keys pan, Home returns to the opening view;
Ctrl+S or the export button saves both panes as a PNG file. The data folder
is only read.
)",
    .options = appsupport::kWindowOptionsHelp,
    .files = std::string(appsupport::kPanelFilesHelp) + "  DATA/date.wek     the weekly date index\n",
    .exit_status = appsupport::kWindowExitStatusHelp,
    .examples = "  $ cd ~/option225 && JQChart2\n",
};

}  // namespace

int main(int argc, char** argv) {
    return windowkit::run_window_program(argc, argv, kHelp, [] {
        return chartwindow::run_chart(windowkit::working_folder(), appsupport::system_clock(),
                                      windowkit::program_messages());
    });
}
