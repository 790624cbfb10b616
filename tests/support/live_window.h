// A window left open on a folder that option225-import writes, on a clock
// that runs from a local time of kLiveToday: the window tests import a
// longer history, or let midnight pass, and watch it follow.
#pragma once

#include <QWidget>
#include <QtTest>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "appsupport/day_clock.h"
#include "tests/support/imported_folder.h"
#include "tests/support/test_clock.h"
#include "windowkit/windowkit.h"

namespace testsupport {

// A message box a test does not expect fails it.
inline windowkit::ShowMessage no_message_expected() {
    return [](QWidget*, const windowkit::Message& message) {
        QFAIL(qPrintable("unexpected message: " + message.text));
    };
}

// The day before an SQ day: at midnight the current contract month moves on.
inline constexpr std::chrono::year_month_day kLiveToday{std::chrono::year{2026}, std::chrono::month{12},
                                                        std::chrono::day{10}};
inline constexpr std::chrono::year_month_day kLiveDayAfter{std::chrono::year{2026}, std::chrono::month{12},
                                                           std::chrono::day{11}};
inline constexpr int kLiveDays = 1500;      // the history
inline constexpr int kLiveMoreDays = 1515;  // the same with three more weeks
inline constexpr int kLiveUpdateMs = 5000;  // the quiet time, a read and some slack

struct LiveWindow {
    using Open = std::function<std::unique_ptr<QWidget>(const std::filesystem::path& working_folder,
                                                        const appsupport::Clock& clock)>;

    using Start = std::function<std::chrono::system_clock::time_point()>;

    ImportedFolder data;
    std::optional<RunningClock> clock;
    std::unique_ptr<QWidget> window;

    // Imports `days` of the history with `importer`, starts the clock at
    // `time_of_day` on kLiveToday and shows the window `open` makes.
    LiveWindow(std::filesystem::path importer, int days, std::chrono::milliseconds time_of_day,
               const Open& open)
        : LiveWindow(
              std::move(importer), days, [time_of_day] { return local_time(kLiveToday, time_of_day); },
              open) {}

    // The same with the clock started, once the data is in, at the time
    // `start` gives.
    LiveWindow(std::filesystem::path importer, int days, const Start& start, const Open& open)
        : data(std::move(importer)) {
        data.import(days);
        clock.emplace(start());
        window = open(data.folder.path, clock->clock());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) qFatal("the window was never exposed");
    }
};

}  // namespace testsupport
