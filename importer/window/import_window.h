// The import window: what option225-import does, from a window. The user
// chooses CSV price files, sees what each holds (rows and dates) or what is
// wrong in it (file and line), and imports them into a working folder,
// ~/option225 unless another is chosen: the data folder data/ in it and the
// `driver` beside that. Replacing what is there asks first. Reading and
// importing run in the background, with a progress box when they take more
// than a moment.
//
// Named objects: "importWindow"; "chooseButton", "folderButton" and
// "importButton" (QPushButton); "files" (QTableWidget, a row a file, the
// security code in a QSpinBox); "folder" (QLabel, the working folder);
// "report" (QPlainTextEdit: what was read and written, and every problem).
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "appsupport/day_clock.h"
#include "windowkit/windowkit.h"

namespace importwindow {

extern const char* const kCaption;

// The dialogs the window asks through: the program shows the toolkit's,
// tests answer them.
struct Dialogs {
    std::function<QStringList(QWidget* parent)> choose_files;                       // none: cancelled
    std::function<QString(QWidget* parent, const QString& current)> choose_folder;  // empty: cancelled
    // A yes-or-no question; `accept` is the caption of the yes button.
    std::function<bool(QWidget* parent, const QString& question, const QString& accept)> confirm;
};
Dialogs program_dialogs();

// The working folder of the user's own data, ~/option225, where the desktop
// menu's launcher starts the panel.
std::filesystem::path own_working_folder();

// Told the working folder each time a data folder has been written into it.
using Imported = std::function<void(const std::filesystem::path& working_folder)>;

// The window over `working_folder`, not shown yet. An import writes the
// exchange's closures of the year `clock` reads at that moment.
std::unique_ptr<QWidget> build_import_window(const std::filesystem::path& working_folder,
                                             appsupport::Clock clock, Dialogs dialogs,
                                             windowkit::ShowMessage show_message, Imported imported);

}  // namespace importwindow
