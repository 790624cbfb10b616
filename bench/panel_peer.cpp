/*
 * Builds a window from compiled-in tables: build_window sets up the top-level widget from kWindow,
 * then passes each row of kControls to create, which makes the child widget for its kind and gives
 * it font, place and tooltip. Colours a row leaves open come from the application's palette, so a
 * QApplication must exist first. The children belong to the window through Qt's parent link, and
 * deleting the returned window deletes them too.
 */
#include "bench/panel_peer.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "bench/panel_peer_controls.h"

// The pictures are compiled into this static library; the call keeps the
// linker from dropping them.
static void init_peer_artwork() { Q_INIT_RESOURCE(peer_artwork); }

namespace panelpeer {

namespace {

// The Japanese Gothic fonts of this machine.
QFont font_of(const Font& design) {
    QFont font;
    // Qt tries the families in order, so the second serves where the first is not installed.
    font.setFamilies(design.proportional ? QStringList{"IPAPGothic", "Noto Sans CJK JP"}
                                         : QStringList{"IPAGothic", "Noto Sans CJK JP"});
    font.setPointSizeF(design.points);
    font.setBold(design.bold);
    return font;
}

// kNoColour must be caught before the conversion: as a QRgb, -1 would be plain white.
QColor colour_or(long rgb, QPalette::ColorRole fallback) {
    return rgb == kNoColour ? QApplication::palette().color(fallback) : QColor(QRgb(rgb));
}

void set_colours(QWidget& widget, QPalette::ColorRole back_role, const QColor& back,
                 QPalette::ColorRole fore_role, const QColor& fore) {
    // Starting from the widget's own palette keeps the roles that are not set here.
    QPalette palette = widget.palette();
    palette.setColor(back_role, back);
    palette.setColor(fore_role, fore);
    widget.setPalette(palette);
}

QWidget* create(const Control& control, QWidget& window) {
    QWidget* widget = nullptr;
    switch (control.kind) {
        case Kind::Picture: {
            auto* picture = new QLabel(&window);
            picture->setPixmap(QPixmap(control.picture));
            picture->setScaledContents(true);
            widget = picture;
            break;
        }
        case Kind::Label: {
            auto* label = new QLabel(control.text, &window);
            // Keeps Qt from reading a text that looks like markup as rich text.
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(control.alignment | Qt::AlignTop);
            // A child label does not fill its background by default, so the colour set below would
            // not show.
            label->setAutoFillBackground(true);
            set_colours(*label, QPalette::Window, colour_or(control.back, QPalette::Button),
                        QPalette::WindowText, colour_or(control.fore, QPalette::ButtonText));
            widget = label;
            break;
        }
        case Kind::TextBox: {
            auto* box = new QLineEdit(control.text, &window);
            box->setAlignment(control.alignment | Qt::AlignVCenter);
            set_colours(*box, QPalette::Base, colour_or(control.back, QPalette::Base), QPalette::Text,
                        colour_or(control.fore, QPalette::Text));
            widget = box;
            break;
        }
        case Kind::Button: {
            auto* button = new QPushButton(control.text, &window);
            const QColor back = colour_or(control.back, QPalette::Button);
            const QColor fore = colour_or(control.fore, QPalette::ButtonText);
            set_colours(*button, QPalette::Button, back, QPalette::ButtonText, fore);
            // %3 is a slightly darker edge, %4 a much darker one for the focus: from a brightness
            // of 255, darker(115) gives about 222 and darker(300) gives 85.
            button->setStyleSheet(
                QString("QPushButton { background-color: %1; color: %2; border: 2px outset %3; }"
                        "QPushButton:focus { border-style: solid; border-color: %4; }"
                        "QPushButton:pressed { border-style: inset; border-color: %3; }")
                    .arg(back.name(), fore.name(), back.darker(115).name(), back.darker(300).name()));
            widget = button;
            break;
        }
    }
    widget->setObjectName(control.name);
    widget->setFont(font_of(control.font));
    widget->setGeometry(control.left, control.top, control.width, control.height);
    widget->setToolTip(control.tooltip);
    return widget;
}

}  // namespace

std::unique_ptr<QWidget> build_window() {
    // Has to run before a ":/peer/" path is opened. The function stands outside the namespace
    // because Q_INIT_RESOURCE cannot be used inside one.
    init_peer_artwork();
    auto window = std::make_unique<QWidget>();
    window->setObjectName(kWindow.name);
    window->setWindowTitle(kWindow.caption);
    window->setWindowIcon(QIcon(":/peer/icon.png"));
    QPalette palette = window->palette();
    // No fallback here: kWindow.back must be a real colour, not kNoColour.
    palette.setColor(QPalette::Window, QColor(QRgb(kWindow.back)));
    window->setPalette(palette);
    window->resize(kWindow.width, kWindow.height);
    // As on the panel, the first button has the focus when the window opens.
    QWidget* focused = nullptr;
    // Later siblings lie on top, so the row order matters: Image2 comes after Image1 and is drawn
    // over it.
    for (const Control& control : kControls) {
        QWidget* widget = create(control, *window);
        if (control.kind == Kind::Button && focused == nullptr) focused = widget;
    }
    if (focused != nullptr) focused->setFocus();
    return window;
}

}  // namespace panelpeer
