#include "windowkit/windowkit.h"

#include <QGuiApplication>
#include <QScreen>
#include <iostream>

#include "appsupport/program_support.h"

// The artwork is compiled into this static library; the call keeps the
// linker from dropping it.
static void init_artwork_resource() { Q_INIT_RESOURCE(artwork); }

namespace windowkit {

QString qs(const std::string& text) { return QString::fromStdString(text); }

void init_artwork() { init_artwork_resource(); }

// Where the machine lacks the Windows Japanese fonts, the IPA fonts take
// their place (the plain and the proportional Gothic), then Noto Sans CJK.
void install_japanese_fonts() {
    QFont::insertSubstitutions(qs(panel::kGothic), {"IPAGothic", "Noto Sans CJK JP"});
    QFont::insertSubstitutions(qs(panel::kProportionalGothic), {"IPAPGothic", "Noto Sans CJK JP"});
}

QFont font_of(const panel::FontDesign& design) {
    QFont font(qs(design.family));
    font.setPointSizeF(design.points);
    font.setBold(design.bold);
    return font;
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

int report_startup_failure(const std::exception& error, const QString& caption, const ShowMessage& show_message) {
    const std::string line = appsupport::one_line(error.what());
    std::cerr << line << std::endl;
    show_message(nullptr, {QMessageBox::Critical, caption, qs(line)});
    return 1;
}

int to_pixels(int twips) {
    return qRound(twips * QGuiApplication::primaryScreen()->logicalDotsPerInch() / 1440.0);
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
