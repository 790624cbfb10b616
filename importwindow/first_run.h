// The first-run window: what a user who starts the panel from the desktop
// menu sees while no data folder of their own exists. A few sentences say
// what the panel needs; two buttons offer to import price files or to open
// the bundled sample.
//
// Named objects: "firstRun" (the window), "explanation" and "sampleNote"
// (QLabel), "importButton" and "sampleButton" (QPushButton).
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>

namespace importwindow {

extern const char* const kFirstRunCaption;

// Each opens its window and says whether it did; the first-run window then
// closes, so that the program goes on in the window opened.
struct FirstRunChoices {
    std::function<bool()> import_files;
    std::function<bool()> open_sample;
};

// The window, not shown yet, for a user whose own working folder, where
// imports go, is `own_folder`. The import button has the focus.
std::unique_ptr<QWidget> build_first_run(const std::filesystem::path& own_folder, FirstRunChoices choices);

}  // namespace importwindow
