// What the windows (the option panel, the option chart, the first-run and
// the import window) share: the Japanese fonts, the artwork, the colours, the
// messages and how a program runs and opens its windows.
#pragma once

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "appsupport/command_line.h"
#include "design/design.h"

namespace windowkit {

QString qs(const std::string& text);

struct Message {
    QMessageBox::Icon icon;
    QString title;  // always the window's caption
    QString text;
};

// Every message a window shows goes through one of these; the program shows
// a modal box, tests record the message instead.
using ShowMessage = std::function<void(QWidget* parent, const Message& message)>;

// Loads Qt's own Japanese translations (qtbase_ja from Qt's translations
// folder) into the application, so that the toolkit's dialogs and standard
// buttons are in Japanese. Every window program calls it once its
// application object exists. Returns whether they were found.
bool install_qt_japanese();

// How a window program without arguments of its own runs: --help and
// --version are answered before any display is opened; the application then
// takes Qt's own options out of argv and speaks Japanese, and any argument
// left is a usage error. Returns the exit status of `run`, or of the answer
// or the error.
int run_window_program(int argc, char** argv, const appsupport::ProgramHelp& help,
                       const std::function<int()>& run);

// The same for a window program of one argument, a folder say: `run` gets
// it. An argument left alone that starts with "-" is a usage error, and so
// is any other count of arguments, with `count_error` for its message.
int run_window_program(int argc, char** argv, const appsupport::ProgramHelp& help,
                       const std::string& count_error, const std::function<int(const char* argument)>& run);

// Makes the compiled-in artwork (":/panel/…") available.
void init_artwork();

// Maps the panel's Japanese font names to the fonts this machine has.
void install_japanese_fonts();

// The Qt colour of a colour in the control table.
QColor qcolour(const design::Rgb& rgb);

// The Qt alignment of a control's text across.
Qt::Alignment qt_alignment(design::Alignment alignment);

// The Qt font of a font in the control table.
QFont font_of(const design::FontDesign& design);

// Sets a back and a fore colour of the widget's palette.
void set_colours(QWidget& widget, QPalette::ColorRole back_role, const QColor& back,
                 QPalette::ColorRole fore_role, const QColor& fore);

// A button drawn in its own back colour, as the panel's buttons are.
void colour_button(QPushButton& button, const QColor& back, const QColor& fore);

// The modal message box the programs use.
void message_box(QWidget* parent, const Message& message);

// The messages of a program: modal boxes, or none on the offscreen platform,
// where nobody could close them (standard error still has every failure).
ShowMessage program_messages();

// The program's working folder, where `driver` is read.
std::filesystem::path working_folder();

// A failed start-up: the one-line message on standard error, then in a box
// titled `caption`. Returns the exit status, 1.
int report_startup_failure(const std::exception& error, const QString& caption,
                           const ShowMessage& show_message);

// Twips to device-independent pixels at the primary screen's logical DPI
// (15 twips a pixel at 96 dpi).
int to_pixels(int twips);

// Moves the window so that its outer frame is centred on its screen.
void centre_on_screen(QWidget& window);

// Centres and shows a window that another window opens; it deletes itself
// when it is closed. Returns it.
QWidget* open_window(std::unique_ptr<QWidget> window);

// The whole program once the application object exists: `open` computes
// what the window shows and makes the window over it, which is centred and
// shown until it is closed. A failed start-up prints its one-line message on
// standard error, shows it in a box titled `caption` and returns 1 without
// ever showing a window.
template <typename Open>
int run_window(const QString& caption, const ShowMessage& show_message, Open open) {
    std::unique_ptr<QWidget> window;
    try {
        window = open();
    } catch (const std::exception& error) {
        return report_startup_failure(error, caption, show_message);
    }
    centre_on_screen(*window);
    window->show();
    return QApplication::exec();
}

}  // namespace windowkit
