// JQChart2: the option chart. Loads the data folder named by `driver` in the
// current working folder, where the option panel starts it, and shows the
// chart until it is closed.

#include <QApplication>
#include <filesystem>
#include <system_error>

#include "chart/window/jqchart2.h"
#include "panel/option_panel.h"
#include "panel/window/frm225option.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    if (error) folder = ".";  // the folder was removed under us; let the start-up report it
    return chartwindow::run_chart(folder, panel::local_today(), window::message_box);
}
