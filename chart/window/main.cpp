// JQChart2: the option chart. Loads the data folder named by `driver` in the
// current working folder, where the option panel starts it, and shows the
// chart until it is closed.

#include <QApplication>

#include "chart/window/jqchart2.h"
#include "windowkit/windowkit.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return chartwindow::run_chart(windowkit::working_folder(), appsupport::system_clock(), windowkit::program_messages());
}
