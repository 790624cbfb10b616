// option225-first-run: what the desktop menu's launcher starts while the
// user has no data folder of their own (no ~/option225/driver): the
// first-run window, which opens the import window or the panel on the
// bundled sample.
//
//   option225-first-run SAMPLE_FOLDER

#include <QApplication>
#include <iostream>

#include "appsupport/program_support.h"
#include "importer/window/desktop_start.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: option225-first-run SAMPLE_FOLDER\n";
        return 2;
    }
    importwindow::open_first_run(importwindow::own_working_folder(), std::filesystem::absolute(argv[1]),
                                 {appsupport::local_today(), windowkit::program_messages(), importwindow::program_dialogs()});
    return QApplication::exec();
}
