/*
 * Joins the windows into one path: the first-run window leads to the import window or to the panel
 * on the sample, and a data folder written by the import opens the panel on it.
 */
#include "importwindow/desktop_start.h"

#include "importwindow/first_run.h"
#include "panelwindow/frm225option.h"

namespace importwindow {

QWidget* open_import(const std::filesystem::path& working_folder, const Start& start) {
    // The callback holds its own copy of start, because it runs after this call has returned, when
    // the caller's object may be gone.
    return windowkit::open_window(
        build_import_window(working_folder, start.clock, start.dialogs, start.show_message,
                            [start](const std::filesystem::path& written) {
                                panelwindow::open_panel_window(written, start.clock, start.show_message);
                            }));
}

QWidget* open_first_run(const std::filesystem::path& own_folder, const std::filesystem::path& sample_folder,
                        const Start& start) {
    // A null window becomes false here, which keeps the first-run window open.
    return windowkit::open_window(importwindow::build_first_run(
        own_folder, {[=] { return open_import(own_folder, start) != nullptr; },
                     [=] {
                         return panelwindow::open_panel_window(sample_folder, start.clock,
                                                               start.show_message) != nullptr;
                     }}));
}

}  // namespace importwindow
