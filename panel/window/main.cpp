// option225: the option panel. Runs the start-up sequence in the current
// working folder and shows the panel until it is closed.

#include <QApplication>
#include <filesystem>
#include <system_error>

#include "panel/option_panel.h"
#include "panel/window/frm225option.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    if (error) folder = ".";  // the folder was removed under us; let the start-up report it
    // On the offscreen platform nobody could close a modal box: the message
    // goes to standard error alone.
    const bool offscreen = QGuiApplication::platformName() == "offscreen";
    return window::run_panel(folder, panel::local_today(),
                             offscreen ? window::ShowMessage([](QWidget*, const window::Message&) {}) : window::message_box);
}
