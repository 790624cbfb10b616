// The option chart program to its first paint: what JQChart2's main does,
// in a working folder whose `driver` names the data folder. At the first
// paint it prints its peak resident memory ("peak_kib N") and ends; a failed
// load ends with its status instead.

#include <QApplication>

#include "appsupport/day_clock.h"
#include "bench/first_paint_exit.h"
#include "chartwindow/jqchart2.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::ExitAfterFirstPaint exit_after_first_paint;
    app.installEventFilter(&exit_after_first_paint);
    return chartwindow::run_chart(windowkit::working_folder(), appsupport::system_clock(),
                                  windowkit::program_messages());
}
