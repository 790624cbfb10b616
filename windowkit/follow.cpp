#include "windowkit/follow.h"

#include <iostream>

#include "appsupport/program_support.h"
#include "windowkit/windowkit.h"

namespace windowkit {

DayAndDataWatch::DayAndDataWatch(QObject& owner, appsupport::Clock clock, std::chrono::year_month_day today,
                                 marketdata::FolderState seen, Actions actions)
    : QObject(&owner), clock_(std::move(clock)), actions_(std::move(actions)), day_(today) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietTime);
    connect(&quiet_, &QTimer::timeout, this, [this] { settled(); });
    // A replaced file or folder keeps the watch on what it replaced, so every
    // change watches the paths anew; each one restarts the quiet time.
    const auto changed = [this] {
        rewatch();
        quiet_.start();
    };
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, changed);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, changed);

    // A long coarse timer may end minutes off; midnight is kept to the
    // millisecond.
    midnight_.setSingleShot(true);
    midnight_.setTimerType(Qt::PreciseTimer);
    connect(&midnight_, &QTimer::timeout, this, [this] {
        check_day();
        arm_midnight();
    });
    tick_.setInterval(kClockTick);
    connect(&tick_, &QTimer::timeout, this, [this] { tick(); });
    last_wall_ = clock_();
    last_steady_ = std::chrono::steady_clock::now();
    tick_.start();
    arm_midnight();
    watch(std::move(seen));
}

void DayAndDataWatch::watch(marketdata::FolderState seen) {
    seen_ = std::move(seen);
    rewatch();
    // A change between the read and the watch would go unnoticed.
    if (marketdata::folder_state(marketdata::paths_of(seen_)) != seen_) quiet_.start();
}

void DayAndDataWatch::rewatch() {
    const QStringList watched = watcher_.files() + watcher_.directories();
    if (!watched.isEmpty()) watcher_.removePaths(watched);
    QStringList paths;
    for (const std::string& path : marketdata::paths_of(seen_)) paths.push_back(qs(path));
    // A missing path stays unwatched; its folder shows when it comes.
    if (!paths.isEmpty()) watcher_.addPaths(paths);
}

void DayAndDataWatch::settled() {
    // Other files beside the data change too; they leave the window as it is.
    if (marketdata::folder_state(marketdata::paths_of(seen_)) == seen_) return;
    watch(actions_.reread());
}

void DayAndDataWatch::arm_midnight() { midnight_.start(appsupport::until_local_midnight(clock_())); }

void DayAndDataWatch::check_day() {
    const std::chrono::year_month_day today = appsupport::local_date(clock_());
    if (today == day_) return;
    day_ = today;
    actions_.new_day(today);
}

void DayAndDataWatch::tick() {
    const auto wall = clock_();
    const auto steady = std::chrono::steady_clock::now();
    if (appsupport::clock_jumped(wall - last_wall_, steady - last_steady_)) {
        arm_midnight();
        check_day();
    }
    last_wall_ = wall;
    last_steady_ = steady;
}

void show_update_failure(QWidget& window, const QString& caption, const std::exception_ptr& error) {
    std::string line;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        line = appsupport::one_line(failure.what());
    }
    std::cerr << line << std::endl;
    window.setWindowTitle(QString::fromUtf8("更新できません（前の表示のまま）: ") + qs(line) + " — " +
                          caption);
}

}  // namespace windowkit
