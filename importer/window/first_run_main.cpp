// option225-first-run: what the desktop menu's launcher starts while the
// user has no data folder of their own (no ~/option225/driver). See --help.

#include <QApplication>
#include <string>

#include "appsupport/command_line.h"
#include "appsupport/day_clock.h"
#include "importer/window/desktop_start.h"
#include "windowkit/windowkit.h"

namespace {

// main passes this to the help answer and to both usage errors. Its single SAMPLE_FOLDER has to
// stay in step with the argc checks there.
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
    // Answered before QApplication is made, so that asking for help needs no display.
    if (const auto status = appsupport::answer_help_or_version(argc, argv, kHelp)) return *status;
    QApplication app(argc, argv);  // takes Qt's own options out of argv
    windowkit::install_qt_japanese();
    // Comes after QApplication has removed the options it knows, so a leading dash here belongs to
    // an option that Qt did not take. argc counts the program's name too: one argument makes it 2.
    if (argc == 2 && argv[1][0] == '-')
        return appsupport::usage_error(kHelp, std::string("unknown argument: ") + argv[1]);
    if (argc != 2) return appsupport::usage_error(kHelp, "give the sample working folder, and only it");
    // A relative folder is resolved here, once, against the current directory: "sample" given in
    // /tmp becomes /tmp/sample. The window and its later callbacks then work with the full path.
    importwindow::open_first_run(
        importwindow::own_working_folder(), std::filesystem::absolute(argv[1]),
        {appsupport::system_clock(), windowkit::program_messages(), importwindow::program_dialogs()});
    return QApplication::exec();
}
