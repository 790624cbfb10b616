// What option225 does, from the application object to the window's first
// paint, then it quits and prints the process's peak resident memory in KiB
// ("peak_kib N") on standard output. Run in a working folder whose `driver`
// names the data folder; exits with the start-up's status when it fails.

#include <QApplication>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "appsupport/day_clock.h"
#include "bench/first_paint_exit.h"
#include "panel/window/frm225option.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::QuitAfterFirstPaint quit;
    app.installEventFilter(&quit);
    // From here on, as in option225's main.
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    if (error) folder = ".";
    const int status = window::run_panel(folder, appsupport::system_clock(), windowkit::message_box);
    if (status != 0) return status;
    std::cout << "peak_kib " << bench::peak_resident_kib() << std::endl;
    return 0;
}
