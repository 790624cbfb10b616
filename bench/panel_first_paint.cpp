// The option panel program to its first paint: what option225's main does,
// in a working folder whose `driver` names the data folder. At the first
// paint it prints its peak resident memory ("peak_kib N") and ends; a failed
// start-up ends with its status instead.

#include <QApplication>

#include "appsupport/day_clock.h"
#include "bench/first_paint_exit.h"
#include "panelwindow/frm225option.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::ExitAfterFirstPaint exit_after_first_paint;
    app.installEventFilter(&exit_after_first_paint);
    return panelwindow::run_panel(windowkit::working_folder(), appsupport::system_clock(),
                                  windowkit::program_messages());
}
