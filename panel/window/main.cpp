// option225: the option panel. Runs the start-up sequence in the current
// working folder and shows the panel until it is closed.

#include <QApplication>

#include "appsupport/program_support.h"
#include "panel/window/frm225option.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return window::run_panel(windowkit::working_folder(), appsupport::local_today(),
                             windowkit::program_messages());
}
