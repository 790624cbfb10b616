#include "windowkit/windowkit.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <iostream>

#include "appsupport/program_support.h"
#include "design/design.h"

// The artwork is compiled into this static library; the call keeps the
// linker from dropping it.
static void init_artwork_resource() { Q_INIT_RESOURCE(artwork); }

namespace windowkit {

QString qs(const std::string& text) { return QString::fromStdString(text); }

bool install_qt_japanese() {
    // Owned by the application, which it serves until the end.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

namespace {

// Both kinds of window program: `arguments` of their own, 0 or 1.
int run_window_program(int argc, char** argv, const appsupport::ProgramHelp& help, int arguments,
                       const std::string& count_error, const std::function<int(char** arguments)>& run) {
    if (const auto status = appsupport::answer_help_or_version(argc, argv, help)) return *status;
    QApplication app(argc, argv);  // takes Qt's own options out of argv
    install_qt_japanese();
    if (argc > 1 && (arguments == 0 || (argc == arguments + 1 && argv[1][0] == '-')))
        return appsupport::usage_error(help, std::string("unknown argument: ") + argv[1]);
    if (argc != arguments + 1) return appsupport::usage_error(help, count_error);
    return run(argv + 1);
}

}  // namespace

int run_window_program(int argc, char** argv, const appsupport::ProgramHelp& help,
                       const std::function<int()>& run) {
    return run_window_program(argc, argv, help, 0, "", [&](char**) { return run(); });
}

int run_window_program(int argc, char** argv, const appsupport::ProgramHelp& help,
                       const std::string& count_error, const std::function<int(const char* argument)>& run) {
    return run_window_program(argc, argv, help, 1, count_error,
                              [&](char** arguments) { return run(arguments[0]); });
}

void init_artwork() { init_artwork_resource(); }

// Where the machine lacks the Windows Japanese fonts, the IPA fonts take
// their place (the plain and the proportional Gothic), then Noto Sans CJK.
void install_japanese_fonts() {
    QFont::insertSubstitutions(qs(design::kGothic), {"IPAGothic", "Noto Sans CJK JP"});
    QFont::insertSubstitutions(qs(design::kProportionalGothic), {"IPAPGothic", "Noto Sans CJK JP"});
}

QColor qcolour(const design::Rgb& rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

Qt::Alignment qt_alignment(design::Alignment alignment) {
    switch (alignment) {
        case design::Alignment::Left: return Qt::AlignLeft;
        case design::Alignment::Centre: return Qt::AlignHCenter;
        case design::Alignment::Right: return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

QFont font_of(const design::FontDesign& design) {
    QFont font(qs(design.family));
    font.setPointSizeF(design.points);
    font.setBold(design.bold);
    return font;
}

void set_colours(QWidget& widget, QPalette::ColorRole back_role, const QColor& back,
                 QPalette::ColorRole fore_role, const QColor& fore) {
    QPalette palette = widget.palette();
    palette.setColor(back_role, back);
    palette.setColor(fore_role, fore);
    widget.setPalette(palette);
}

// Some styles paint buttons from their own colours and ignore the palette;
// a style sheet is honoured by all of them. The raised border keeps the
// button looking like one; a dark frame marks the one with the focus.
void colour_button(QPushButton& button, const QColor& back, const QColor& fore) {
    set_colours(button, QPalette::Button, back, QPalette::ButtonText, fore);
    button.setStyleSheet(
        QString("QPushButton { background-color: %1; color: %2; border: 2px outset %3; }"
                "QPushButton:focus { border-style: solid; border-color: %4; }"
                "QPushButton:pressed { border-style: inset; border-color: %3; }"
                "QPushButton:disabled { color: #808080; }")
            .arg(back.name(), fore.name(), back.darker(115).name(), back.darker(300).name()));
}

void message_box(QWidget* parent, const Message& message) {
    QMessageBox box(message.icon, message.title, message.text, QMessageBox::Ok, parent);
    box.exec();
}

ShowMessage program_messages() {
    if (QGuiApplication::platformName() == "offscreen") return [](QWidget*, const Message&) {};
    return message_box;
}

std::filesystem::path working_folder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? "." : folder;  // a folder removed under us: the start-up reports it
}

int report_startup_failure(const std::exception& error, const QString& caption,
                           const ShowMessage& show_message) {
    const std::string line = appsupport::one_line(error.what());
    std::cerr << line << std::endl;
    show_message(nullptr, {QMessageBox::Critical, caption, qs(line)});
    return 1;
}

int to_pixels(int twips) {
    return qRound(twips * QGuiApplication::primaryScreen()->logicalDotsPerInch() / 1440.0);
}

QWidget* open_window(std::unique_ptr<QWidget> window) {
    QWidget* shown = window.release();
    shown->setAttribute(Qt::WA_DeleteOnClose);
    centre_on_screen(*shown);
    shown->show();
    return shown;
}

void centre_on_screen(QWidget& window) {
    // With its native window created, the platform knows the frame it adds.
    window.winId();
    const QRect screen = window.screen()->geometry();
    const QRect outer = window.frameGeometry();
    window.move(screen.x() + qRound((screen.width() - outer.width()) / 2.0),
                screen.y() + qRound((screen.height() - outer.height()) / 2.0));
}

}  // namespace windowkit
