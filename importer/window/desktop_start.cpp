/*
 * Opens the import window and the first-run window and ties them to the panel: a finished import
 * opens the panel on the folder just written, and the first-run window's two choices lead to the
 * import or to the sample folder.
 */
#include "importer/window/desktop_start.h"

#include "panel/window/first_run.h"
#include "panel/window/frm225option.h"

namespace importwindow {

// The callback holds its own copy of start, because it runs once an import has finished, long
// after this function has returned.
QWidget* open_import(const std::filesystem::path& working_folder, const Start& start) {
    return windowkit::open_window(
        build_import_window(working_folder, start.clock, start.dialogs, start.show_message,
                            [start](const std::filesystem::path& written) {
                                window::open_panel_window(written, start.clock, start.show_message);
                            }));
}

QWidget* open_first_run(const std::filesystem::path& own_folder, const std::filesystem::path& sample_folder,
                        const Start& start) {
    // Both choices copy the folders and start for the same reason, and return whether their window
    // opened.
    return windowkit::open_window(window::build_first_run(
        own_folder, {[=] { return open_import(own_folder, start) != nullptr; },
                     [=] {
                         return window::open_panel_window(sample_folder, start.clock, start.show_message) !=
                                nullptr;
                     }}));
}

}  // namespace importwindow
