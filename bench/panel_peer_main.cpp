// The panel's peer as a whole program: its window shown to the first paint,
// where it prints its peak resident memory ("peak_kib N") and ends.

#include <QApplication>

#include "bench/first_paint_exit.h"
#include "bench/panel_peer.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::ExitAfterFirstPaint exit_after_first_paint;
    app.installEventFilter(&exit_after_first_paint);
    const std::unique_ptr<QWidget> window = panelpeer::build_window();
    window->show();
    return QApplication::exec();
}
