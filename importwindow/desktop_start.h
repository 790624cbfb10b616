// What the desktop menu's entries start, window after window, ending in the
// option panel: the first-run window for a user with no data folder of
// their own, and the import window on its own.
#pragma once

#include <QWidget>
#include <chrono>
#include <filesystem>

#include "appsupport/day_clock.h"
#include "importwindow/import_window.h"
#include "windowkit/windowkit.h"

namespace importwindow {

// What every window of the way needs.
struct Start {
    appsupport::Clock clock;
    windowkit::ShowMessage show_message;
    Dialogs dialogs;
};

// The import window over `working_folder`, opened and shown. Each time it
// has written a data folder the panel opens on it; the import window stays
// open with its report.
QWidget* open_import(const std::filesystem::path& working_folder, const Start& start);

// The first-run window for the user's own working folder `own_folder`,
// opened and shown. Its import button opens the import window over
// `own_folder` (as open_import), its sample button the panel on the
// `sample_folder`; the first-run window closes once the next one is open.
QWidget* open_first_run(const std::filesystem::path& own_folder, const std::filesystem::path& sample_folder,
                        const Start& start);

}  // namespace importwindow
