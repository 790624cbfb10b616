// A window left open follows the day and its data: at local midnight or
// after the clock jumped it counts its SQ days again, and after its files
// changed and stood still for a moment it reads its whole start-up state
// again and shows it as one update. A read that fails keeps what the window
// shows and says why in the window's title until a read succeeds.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "appsupport/day_clock.h"
#include "marketdata/folder_state.h"

namespace windowkit {

// What starts a window's updates: a change to the files it read, once they
// have stood still for the quiet time, and a new local date. Only the reading
// and the showing are left to the window.
class DayAndDataWatch : public QObject {
public:
    // Writers replace a file or a folder in several steps close together.
    static constexpr std::chrono::milliseconds kQuietTime{1000};
    // How often the clock is compared with the steady clock for a jump.
    static constexpr std::chrono::milliseconds kClockTick{2000};

    struct Actions {
        // Reads the window's state again; returns the paths it depends on as
        // they stood through the read, which are watched from then on.
        std::function<marketdata::FolderState()> reread;
        // The local date is now `today`.
        std::function<void(std::chrono::year_month_day today)> new_day;
    };

    // Watches the paths of `seen`, the state the window shows was read from,
    // and counts days from `today`, the date it was read on. Lives as long as
    // `owner`.
    DayAndDataWatch(QObject& owner, appsupport::Clock clock, std::chrono::year_month_day today,
                    marketdata::FolderState seen, Actions actions);

private:
    void watch(marketdata::FolderState seen);
    void rewatch();
    void settled();
    void arm_midnight();
    void check_day();
    void tick();

    appsupport::Clock clock_;
    Actions actions_;
    std::chrono::year_month_day day_;
    marketdata::FolderState seen_;
    QFileSystemWatcher watcher_;
    QTimer quiet_, midnight_, tick_;
    std::chrono::system_clock::time_point last_wall_;
    std::chrono::steady_clock::time_point last_steady_;
};

// Where a window's state comes from: `load` computes it on a fresh store
// from `driver` in `working_folder` for a day; `read_paths` names what that
// reads.
template <typename Shown>
struct StateSource {
    std::filesystem::path working_folder;
    marketdata::ReadPaths read_paths;
    std::function<Shown(marketdata::PriceStore& store, std::chrono::year_month_day today)> load;

    marketdata::FolderRead<Shown> read(std::chrono::year_month_day today) const {
        return marketdata::read_one_state(working_folder, read_paths,
                                          [&](marketdata::PriceStore& store) { return load(store, today); });
    }
};

// A window's state as first read, on the clock's date; a failed read raises
// its error, as the start-up does.
template <typename Shown>
struct FirstState {
    std::chrono::year_month_day today;
    marketdata::FolderRead<Shown> read;  // what was read, for follow()
    std::shared_ptr<Shown> shown;        // the state, shared with the window's updates
};

template <typename Shown>
FirstState<Shown> read_first(const StateSource<Shown>& source, const appsupport::Clock& clock) {
    const std::chrono::year_month_day today = appsupport::local_date(clock());
    marketdata::FolderRead<Shown> read = source.read(today);
    if (read.error) std::rethrow_exception(read.error);
    auto shown = std::make_shared<Shown>(std::move(*read.shown));
    return {today, std::move(read), std::move(shown)};
}

// A failed update: its one-line message on standard error and in the
// window's title, the message first, where a narrow title bar still shows it,
// then the window's caption.
void show_update_failure(QWidget& window, const QString& caption, const std::exception_ptr& error);

// Makes `window`, which shows the state `first` that `source` read on
// `first_day`, follow the day of `clock` and the data: `show` puts a state
// read again on the window, its title included, and
// `recount` brings the SQ days of the state shown to the new date `today`
// with the data folder it was read from. A failed read or recount leaves the
// window as it is but for show_update_failure.
template <typename Shown>
void follow(QWidget& window, const QString& caption, appsupport::Clock clock, StateSource<Shown> source,
            std::chrono::year_month_day first_day, const marketdata::FolderRead<Shown>& first,
            std::function<void(Shown)> show,
            std::function<void(const std::string& data_folder, std::chrono::year_month_day today)> recount) {
    QWidget* self = &window;
    auto data_folder = std::make_shared<std::string>(first.data_folder);
    const auto reread = [self, caption, clock, source, show, data_folder] {
        marketdata::FolderRead<Shown> read = source.read(appsupport::local_date(clock()));
        if (read.shown) {
            *data_folder = read.data_folder;
            self->setUpdatesEnabled(false);
            show(std::move(*read.shown));  // its title too, in place of a failure's
            self->setUpdatesEnabled(true);
        } else {
            show_update_failure(*self, caption, read.error);
        }
        return read.seen;
    };
    const auto new_day = [self, caption, recount, data_folder](std::chrono::year_month_day today) {
        try {
            recount(*data_folder, today);
        } catch (const std::exception&) {
            show_update_failure(*self, caption, std::current_exception());
        }
    };
    new DayAndDataWatch(window, std::move(clock), first_day, first.seen, {reread, new_day});
}

// Opens a window on the state `source` reads on the clock's date, not shown
// yet, that follows the day and the data from then on, as follow() does:
// `build` makes the window on the state, which it shares with the updates;
// `show` puts a state on the window, its title included; `recount` brings
// the SQ days of the state shown to the new date `today`, with the data
// folder it was read from, and shows what changed. A failed first read
// raises its error, as the start-up does.
template <typename Shown>
std::unique_ptr<QWidget> open_following(
    const QString& caption, const appsupport::Clock& clock, const StateSource<Shown>& source,
    const std::function<std::unique_ptr<QWidget>(const std::shared_ptr<Shown>& shown)>& build,
    std::function<void(QWidget& window, const Shown& shown)> show,
    std::function<void(QWidget& window, Shown& shown, const std::string& data_folder,
                       std::chrono::year_month_day today)>
        recount) {
    FirstState<Shown> first = read_first(source, clock);
    const std::shared_ptr<Shown> shown = first.shown;
    std::unique_ptr<QWidget> window = build(shown);
    QWidget* self = window.get();
    follow<Shown>(
        *self, caption, clock, source, first.today, first.read,
        [self, shown, show](Shown state) {
            *shown = std::move(state);
            show(*self, *shown);
        },
        [self, shown, recount](const std::string& data_folder, std::chrono::year_month_day today) {
            recount(*self, *shown, data_folder, today);
        });
    return window;
}

}  // namespace windowkit
