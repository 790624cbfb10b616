// The option panel window `frm225option`: a view built from the control table
// that shows a panel state computed elsewhere. It computes nothing itself.
#pragma once

#include <QWidget>
#include <chrono>
#include <filesystem>
#include <memory>

#include "appsupport/day_clock.h"
#include "panel/panel_state.h"
#include "windowkit/windowkit.h"

namespace panelwindow {

// The window as designed with `state` shown in it and its two buttons wired:
// Command1, or Enter in Text1, recalculates the bands from the typed price,
// Command2 starts the chart program. Not shown yet; Command1 takes the focus
// when it opens.
std::unique_ptr<QWidget> build_panel(panel::PanelState state, windowkit::ShowMessage show_message);

// Shows texts, tooltips and colours; a colour that is none is the toolkit's
// default for that kind of control. On the sample data the title carries the
// sample notice after the caption.
void apply_state(QWidget& window, const panel::PanelState& state);

// The window over the start-up sequence in `working_folder` on the date of
// `clock`, not shown yet, that follows the day and the data from then on: at
// a new date it counts the SQ days again, and once the files the start-up
// reads have changed it shows the start-up state of the new files in place of
// all it showed, a typed price too. A failed start-up raises its exception.
std::unique_ptr<QWidget> open_panel(const std::filesystem::path& working_folder,
                                    const appsupport::Clock& clock,
                                    const windowkit::ShowMessage& show_message);

// The whole program once the application object exists: open_panel, then
// the window until it is closed. A failed start-up prints its one-line
// message on standard error, shows it and returns 1 without ever showing the
// window.
int run_panel(const std::filesystem::path& working_folder, const appsupport::Clock& clock,
              const windowkit::ShowMessage& show_message);

// The panel on `working_folder` opened from another window: the start-up
// sequence, then the window, centred and shown, which deletes itself when
// closed. The program's working folder becomes `working_folder`, where the
// chart program is started. A failed start-up is reported as run_panel
// reports it, and nothing opens: returns nullptr.
QWidget* open_panel_window(const std::filesystem::path& working_folder, const appsupport::Clock& clock,
                           const windowkit::ShowMessage& show_message);

}  // namespace panelwindow
