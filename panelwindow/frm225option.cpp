#include "panelwindow/frm225option.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <exception>
#include <iostream>
#include <stdexcept>

#include "design/design.h"
#include "marketdata/price_store.h"
#include "panel/control_table.h"
#include "panel/option_panel.h"
#include "startup/startup_paths.h"
#include "windowkit/follow.h"

namespace panelwindow {

namespace {

using panel::ControlDesign;
using panel::ControlKind;
using windowkit::colour_button;
using windowkit::font_of;
using windowkit::qs;
using windowkit::qt_alignment;
using windowkit::set_colours;
using windowkit::to_pixels;

QColor colour_or(const std::optional<design::Rgb>& colour, QPalette::ColorRole fallback) {
    return colour ? QColor(colour->r, colour->g, colour->b) : QApplication::palette().color(fallback);
}

QWidget* create_control(const ControlDesign& design, QWidget& window) {
    QWidget* widget = nullptr;
    switch (design.kind) {
        case ControlKind::Picture: {
            auto* picture = new QLabel(&window);
            picture->setPixmap(QPixmap(qs(design.picture)));
            picture->setScaledContents(true);
            widget = picture;
            break;
        }
        case ControlKind::Label: {
            auto* label = new QLabel(&window);
            label->setTextFormat(Qt::PlainText);
            // The caption starts at the top edge, as on the panel's design.
            label->setAlignment(qt_alignment(design.alignment) | Qt::AlignTop);
            label->setAutoFillBackground(true);
            widget = label;
            break;
        }
        case ControlKind::TextBox: {
            auto* box = new QLineEdit(&window);
            box->setAlignment(qt_alignment(design.alignment) | Qt::AlignVCenter);
            widget = box;
            break;
        }
        case ControlKind::Button:
            // A push button always centres its caption.
            widget = new QPushButton(&window);
            break;
    }
    widget->setObjectName(qs(design.name));
    QFont font = font_of(design.font);
    // Labels and buttons show only texts the panel composes, whose every
    // glyph the Gothic or its stand-in has. Without font merging Qt resolves
    // their font once for all scripts; with it, where the design family is
    // missing, it asks fontconfig for that family's fallbacks once for each
    // script drawn (Latin, kanji, hiragana, katakana), some 2.4 M
    // instructions each at start-up. The price box keeps merging for what a
    // trader may type.
    if (design.kind != ControlKind::TextBox) font.setStyleStrategy(QFont::NoFontMerging);
    widget->setFont(font);
    widget->setGeometry(to_pixels(design.left), to_pixels(design.top), to_pixels(design.width),
                        to_pixels(design.height));
    return widget;
}

// The window over `shown`, the state the buttons work on.
std::unique_ptr<QWidget> build_over(const std::shared_ptr<panel::PanelState>& shown,
                                    windowkit::ShowMessage show_message) {
    windowkit::init_artwork();
    windowkit::install_japanese_fonts();
    const panel::WindowDesign& design = panel::window_design();
    auto window =
        std::make_unique<QWidget>(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                               Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    window->setObjectName(qs(design.name));
    window->setWindowIcon(QIcon(":/panel/icon.png"));
    window->resize(to_pixels(design.client_width), to_pixels(design.client_height));

    // Table order is back to front: each control is created over the ones
    // before it.
    for (const ControlDesign& control : panel::control_table()) create_control(control, *window);
    apply_state(*window, *shown);

    auto* text1 = window->findChild<QLineEdit*>(panel::kTypedPriceBox);
    auto* command1 = window->findChild<QPushButton*>(panel::kRecalcButton);
    auto* command2 = window->findChild<QPushButton*>(panel::kChartButton);
    QWidget::setTabOrder(command1, text1);
    QWidget::setTabOrder(text1, command2);
    command1->setFocus();

    QWidget* self = window.get();
    const QString caption = qs(design.caption);
    const auto recalculate = [self, text1, shown, show_message, caption] {
        (*shown)[panel::kTypedPriceBox].text = text1->text().toStdString();
        if (panel::command1_click(*shown) == panel::RecalcResult::TooLarge) {
            show_message(self, windowkit::Message{QMessageBox::Warning, caption,
                                                  QString::fromUtf8(panel::kTooLargeMessage)});
            return;
        }
        apply_state(*self, *shown);
    };
    QObject::connect(command1, &QPushButton::clicked, self, recalculate);
    // Enter in the price box, on the main keyboard or the keypad, is a click
    // on Command1; the focus stays in the box.
    QObject::connect(text1, &QLineEdit::returnPressed, self, recalculate);
    QObject::connect(command2, &QPushButton::clicked, self, [self, show_message, caption] {
        // By name from the program search path, in the current working
        // folder, with no arguments and no shell.
        if (!QProcess::startDetached(QString::fromUtf8(design::kChartProgram), {}))
            show_message(self, windowkit::Message{QMessageBox::Warning, caption,
                                                  QString::fromUtf8(panel::kChartLaunchFailedMessage)});
    });
    return window;
}

// What a new day changes in `state`: the three SQ countdown lines and the
// window's title.
panel::PanelState new_day_controls(const panel::PanelState& state) {
    panel::PanelState changed;
    changed.sample_data = state.sample_data;
    changed.old_data_notice = state.old_data_notice;
    for (const auto& control : state.controls)
        if (control.first.starts_with("Label8(") || control.first == panel::window_design().name)
            changed.controls.push_back(control);
    return changed;
}

}  // namespace

std::unique_ptr<QWidget> build_panel(panel::PanelState state, windowkit::ShowMessage show_message) {
    return build_over(std::make_shared<panel::PanelState>(std::move(state)), std::move(show_message));
}

void apply_state(QWidget& window, const panel::PanelState& state) {
    const std::string& window_name = panel::window_design().name;
    for (const auto& [name, control] : state.controls) {
        if (name == window_name) {
            window.setWindowTitle(
                qs(design::window_title(control.text, state.sample_data, state.old_data_notice)));
            set_colours(window, QPalette::Window, colour_or(control.back, QPalette::Window),
                        QPalette::WindowText, colour_or(control.fore, QPalette::WindowText));
            continue;
        }
        QWidget* widget = window.findChild<QWidget*>(qs(name));
        if (widget == nullptr) throw std::out_of_range("the panel has no control named " + name);
        widget->setToolTip(qs(control.tooltip));
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(qs(control.text));
            // Labels default to the 3-D face colour behind the button text
            // colour, drawn over the window's own back colour.
            set_colours(*label, QPalette::Window, colour_or(control.back, QPalette::Button),
                        QPalette::WindowText, colour_or(control.fore, QPalette::ButtonText));
        } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            box->setText(qs(control.text));
            set_colours(*box, QPalette::Base, colour_or(control.back, QPalette::Base), QPalette::Text,
                        colour_or(control.fore, QPalette::Text));
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            button->setText(qs(control.text));
            colour_button(*button, colour_or(control.back, QPalette::Button),
                          colour_or(control.fore, QPalette::ButtonText));
        }
    }
}

std::unique_ptr<QWidget> open_panel(const std::filesystem::path& working_folder,
                                    const appsupport::Clock& clock,
                                    const windowkit::ShowMessage& show_message) {
    const windowkit::StateSource<panel::PanelState> source{
        working_folder, startup::startup_paths,
        [working_folder](marketdata::PriceStore& store, std::chrono::year_month_day today) {
            return panel::run_startup(store, working_folder, today);
        }};
    return windowkit::open_following<panel::PanelState>(
        qs(panel::window_design().caption), clock, source,
        [&](const std::shared_ptr<panel::PanelState>& shown) { return build_over(shown, show_message); },
        apply_state,
        // A new day changes the countdowns and the age of the close and
        // nothing else, a typed price and its bands included.
        [](QWidget& window, panel::PanelState& shown, const std::string& data_folder,
           std::chrono::year_month_day today) {
            panel::new_day(shown, data_folder, today);
            apply_state(window, new_day_controls(shown));
        });
}

int run_panel(const std::filesystem::path& working_folder, const appsupport::Clock& clock,
              const windowkit::ShowMessage& show_message) {
    return windowkit::run_window(qs(panel::window_design().caption), show_message,
                                 [&] { return open_panel(working_folder, clock, show_message); });
}

QWidget* open_panel_window(const std::filesystem::path& working_folder, const appsupport::Clock& clock,
                           const windowkit::ShowMessage& show_message) {
    std::unique_ptr<QWidget> window;
    try {
        window = open_panel(working_folder, clock, show_message);
    } catch (const std::exception& error) {
        windowkit::report_startup_failure(error, qs(panel::window_design().caption), show_message);
        return nullptr;
    }
    QDir::setCurrent(QString::fromStdString(working_folder.string()));
    return windowkit::open_window(std::move(window));
}

}  // namespace panelwindow
