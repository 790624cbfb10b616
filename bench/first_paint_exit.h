// For the peak-memory helpers: ends the application's event loop once a
// top-level window has been painted for the first time, and reads the
// process's peak resident memory.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <fstream>
#include <string>

namespace bench {

// Installed on the application, it sees every event; the quit is queued so
// that the paint and the flush to the screen finish first.
struct QuitAfterFirstPaint : QObject {
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && object->isWidgetType() &&
            static_cast<QWidget*>(object)->isWindow())
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
        return false;
    }
};

// The VmHWM line of /proc/self/status in KiB: the most resident memory the
// process has held so far. -1 when it cannot be read.
inline long peak_resident_kib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    return -1;
}

}  // namespace bench
