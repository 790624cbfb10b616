// option225: the option panel. Runs the start-up sequence in the current
// working folder and shows the panel, on the day and the data, until it is
// closed.

#include <QApplication>

#include "panel/window/frm225option.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return window::run_panel(windowkit::working_folder(), appsupport::system_clock(), windowkit::program_messages());
}
