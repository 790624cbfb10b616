// For the whole-process benchmarks: ends the process once a top-level window
// has been painted for the first time, printing its peak resident memory.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

// The VmHWM line of /proc/self/status in KiB: the most resident memory the
// process has held so far. -1 when it cannot be read.
inline long peak_resident_kib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    return -1;
}

// Installed on the application, it sees every event. The exit is queued so
// that the paint and the flush to the screen finish first; it prints
// "peak_kib N" on standard output and ends the process at once, so that the
// wall time of a run is the time to the first paint, without the teardown.
struct ExitAfterFirstPaint : QObject {
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && object->isWidgetType() &&
            static_cast<QWidget*>(object)->isWindow())
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    std::printf("peak_kib %ld\n", peak_resident_kib());
                    std::fflush(stdout);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        return false;
    }
};

}  // namespace bench
