// option225: the option panel. Runs the start-up sequence in the current
// working folder and shows the panel until it is closed.

#include <QApplication>

#include "panel/option_panel.h"
#include "panel/window/frm225option.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return window::run_panel(window::working_folder(), panel::local_today(), window::program_messages());
}
