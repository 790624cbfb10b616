// JQChart2: the option chart. Loads the data folder named by `driver` in the
// current working folder, where the option panel starts it, and shows the
// chart until it is closed.

#include <QApplication>

#include "chart/window/jqchart2.h"
#include "panel/option_panel.h"
#include "panel/window/frm225option.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return chartwindow::run_chart(window::working_folder(), panel::local_today(), window::program_messages());
}
