// The floor for panel_memory: an empty window of the panel's size, shown
// until its first paint; then it quits and prints the process's peak
// resident memory in KiB ("peak_kib N") on standard output.

#include <QApplication>
#include <QWidget>
#include <iostream>

#include "bench/first_paint_exit.h"
#include "panel/control_table.h"
#include "panel/window/frm225option.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::QuitAfterFirstPaint quit;
    app.installEventFilter(&quit);
    const panel::WindowDesign& design = panel::window_design();
    QWidget window;
    window.resize(windowkit::to_pixels(design.client_width), windowkit::to_pixels(design.client_height));
    window.show();
    QApplication::exec();
    std::cout << "peak_kib " << bench::peak_resident_kib() << std::endl;
    return 0;
}
