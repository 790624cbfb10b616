// option225-first-run: what the desktop menu's launcher starts while the
// user has no data folder of their own (no ~/option225/driver). See --help.

#include <QApplication>

#include "appsupport/command_line.h"
#include "appsupport/day_clock.h"
#include "importwindow/desktop_start.h"
#include "windowkit/windowkit.h"

namespace {

// The raw strings keep their line breaks and indentation, so the columns are aligned by hand.
// ~/option225 is written out here, while the program takes the folder from own_working_folder(); a
// change there needs one here too.
const appsupport::ProgramHelp kHelp{
    .name = "option225-first-run",
    .arguments = "[OPTION]... SAMPLE_FOLDER",
    .description = R"(Shows the option panel's first-run window, which the desktop menu's launcher
opens while the user has no data folder of their own (no ~/option225/driver).
It says what the panel needs and offers to import price files (the import
window, which writes ~/option225 and then opens the panel on it) or to open
the panel on the bundled sample working folder SAMPLE_FOLDER, marked as
sample data.
)",
    .options = appsupport::kWindowOptionsHelp,
    .files = R"(  ~/option225/driver
                    the user's own working folder; the import writes it
  SAMPLE_FOLDER/driver
                    the sample working folder, opened on request
)",
    .exit_status = R"(  0  the last window was closed
  2  wrong arguments
)",
    .examples = "  $ option225-first-run /usr/share/option225/sample\n",
};

}  // namespace

int main(int argc, char** argv) {
    return windowkit::run_window_program(
        argc, argv, kHelp, "give the sample working folder, and only it", [](const char* sample_folder) {
            // Only the sample folder comes from the command line. It is made absolute at the
            // start, so that the button pressed later does not depend on the current directory:
            // "sample" given in /tmp becomes /tmp/sample. The clock is handed on as it is, for the
            // windows to read when they need the day.
            importwindow::open_first_run(
                importwindow::own_working_folder(), std::filesystem::absolute(sample_folder),
                {appsupport::system_clock(), windowkit::program_messages(), importwindow::program_dialogs()});
            return QApplication::exec();
        });
}
