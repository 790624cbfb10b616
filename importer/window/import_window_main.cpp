// option225-import-window: the import window of the desktop menu's entry
// データ取り込み, over ~/option225; the panel opens on what it imports.

#include <QApplication>

#include "appsupport/program_support.h"
#include "importer/window/desktop_start.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    importwindow::open_import(importwindow::own_working_folder(),
                              {appsupport::local_today(), windowkit::program_messages(), importwindow::program_dialogs()});
    return QApplication::exec();
}
