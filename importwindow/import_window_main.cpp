// option225-import-window: the import window of the desktop menu's entry
// データ取り込み. See --help.

#include <QApplication>
#include <string>

#include "appsupport/command_line.h"
#include "appsupport/day_clock.h"
#include "importwindow/desktop_start.h"
#include "windowkit/windowkit.h"

namespace {

// Designated initializers have to follow the order in which ProgramHelp declares its members. The
// exit status text must stay in step with what main returns.
const appsupport::ProgramHelp kHelp{
    .name = "option225-import-window",
    .arguments = "[OPTION]...",
    .description = R"(Shows the import window of the desktop menu's entry データ取り込み: choose
CSV price histories (the files option225-import reads), see what they hold
and what is skipped, and import them into ~/option225, replacing the data
there only after a confirmation. The option panel then opens on the
imported data.
)",
    .options = appsupport::kWindowOptionsHelp,
    .files = R"(  ~/option225/driver, ~/option225/data
                    the working folder and the data folder written
)",
    .exit_status = R"(  0  the last window was closed
  2  wrong arguments
)",
    .examples = "  $ option225-import-window\n",
};

}  // namespace

int main(int argc, char** argv) {
    // Nothing is captured, so the clock, messages and dialogs are obtained only when
    // run_window_program calls this function, not while its arguments are evaluated.
    return windowkit::run_window_program(argc, argv, kHelp, [] {
        importwindow::open_import(
            importwindow::own_working_folder(),
            {appsupport::system_clock(), windowkit::program_messages(), importwindow::program_dialogs()});
        // exec blocks in the event loop until the application quits, so the window has to be
        // opened before it. Its result becomes the callback's result.
        return QApplication::exec();
    });
}
