// The option panel window `frm225option`: a view built from the control table
// that shows a panel state computed elsewhere. It computes nothing itself.
#pragma once

#include <QFont>
#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "panel/panel_state.h"

namespace window {

struct Message {
    QMessageBox::Icon icon;
    QString title;  // always the panel's caption
    QString text;
};

// Every message the panel shows goes through one of these; the program shows
// a modal box, tests record the message instead.
using ShowMessage = std::function<void(QWidget* parent, const Message& message)>;

// Maps the panel's Japanese font names to the fonts this machine has.
void install_japanese_fonts();

// The Qt font of a font in the control table.
QFont font_of(const panel::FontDesign& design);

// The modal message box the program uses.
void message_box(QWidget* parent, const Message& message);

// The messages of a program: modal boxes, or none on the offscreen platform,
// where nobody could close them (standard error still has every failure).
ShowMessage program_messages();

// The program's working folder, where `driver` is read.
std::filesystem::path working_folder();

// A failed start-up: the one-line message on standard error, then in a box
// titled `caption`. Returns the exit status, 1.
int report_startup_failure(const std::exception& error, const QString& caption, const ShowMessage& show_message);

// Twips to device-independent pixels at the primary screen's logical DPI
// (15 twips a pixel at 96 dpi).
int to_pixels(int twips);

// The window as designed with `state` shown in it and its two buttons wired:
// Command1 recalculates the bands from the typed price, Command2 starts the
// chart program. Not shown yet; Command1 takes the focus when it opens.
std::unique_ptr<QWidget> build_panel(panel::PanelState state, ShowMessage show_message);

// Shows texts, tooltips and colours; a colour that is none is the toolkit's
// default for that kind of control.
void apply_state(QWidget& window, const panel::PanelState& state);

// Moves the window so that its outer frame is centred on its screen.
void centre_on_screen(QWidget& window);

// The whole program once the application object exists: the start-up
// sequence in `working_folder`, then the window until it is closed. A failed
// start-up prints its one-line message on standard error, shows it and
// returns 1 without ever showing the window.
int run_panel(const std::filesystem::path& working_folder, std::chrono::year_month_day today,
              const ShowMessage& show_message);

}  // namespace window
