/*
 * Builds a window of fixed size that offers two ways on and leaves what each one does to the
 * caller's callbacks. build_first_run makes the widgets, puts them in a layout and then measures
 * that layout to size the window. A click runs its callback, and the window closes only if that
 * returned true.
 */
#include "importwindow/first_run.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "design/design.h"
#include "importer/import_report.h"
#include "windowkit/windowkit.h"

namespace importwindow {

// A const at namespace scope is local to its file unless declared extern first, so the header's
// declaration is what lets other files link to this.
const char* const kFirstRunCaption = "日経２２５オプションルミカ — はじめに";

namespace {

using windowkit::qcolour;
using windowkit::qs;

// Sentences read better in a size between the panel's headings and its rows.
const design::FontDesign kTextFont{design::kGothic, 12, false};
const design::FontDesign kNoteFont{design::kGothic, 10.5, true};

QLabel* text_label(const char* name, const QString& text, const design::FontDesign& font) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    // Plain text, so that a folder name with characters such as < or & is shown as it is and not
    // read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(windowkit::font_of(font));
    return label;
}

// A button in the font and colours of one of the panel's buttons.
QPushButton* panel_button(const char* name, const QString& text, const design::Rgb& back) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setFont(windowkit::font_of(design::kButtonFont));
    button->setMinimumHeight(windowkit::to_pixels(design::kTallButtonHeight));
    windowkit::colour_button(*button, qcolour(back), QColor(Qt::black));
    return button;
}

}  // namespace

std::unique_ptr<QWidget> build_first_run(const std::filesystem::path& own_folder, FirstRunChoices choices) {
    windowkit::init_artwork();
    windowkit::install_japanese_fonts();
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window);
    window->setObjectName("firstRun");
    window->setWindowTitle(QString::fromUtf8(kFirstRunCaption));
    window->setWindowIcon(QIcon(":/panel/icon.png"));
    windowkit::set_colours(*window, QPalette::Window, qcolour(design::kWindowBack), QPalette::WindowText,
                           QColor(Qt::black));

    auto* title = new QLabel;
    title->setPixmap(QPixmap(":/panel/title.png"));
    title->setAlignment(Qt::AlignHCenter);

    QLabel* explanation =
        text_label("explanation", qs(importer::first_run_explanation({own_folder})), kTextFont);

    QPushButton* import_button =
        panel_button("importButton", importer::kImportFilesCaption, design::kButtonBack);
    QPushButton* sample_button =
        panel_button("sampleButton", importer::kOpenSampleCaption, design::kAccentBack);
    // The sample's note in the colours of the panel's warnings.
    QLabel* note = text_label("sampleNote", importer::kSampleNote, kNoteFont);
    // Undoes the wrapping set by text_label, so the note stays on one line. The fill below is
    // needed because a label does not paint its background colour by itself.
    note->setWordWrap(false);
    note->setAutoFillBackground(true);
    note->setMargin(3);
    windowkit::set_colours(*note, QPalette::Window, qcolour(design::kWarningBack), QPalette::WindowText,
                           qcolour(design::kWarningFore));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addWidget(import_button, 1);
    buttons->addWidget(sample_button, 1);

    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(14);
    layout->addWidget(title);
    layout->addWidget(explanation);
    // Widgets made without a parent become children of the window once their layout is part of its
    // layout, so the window deletes them.
    layout->addLayout(buttons);
    layout->addWidget(note, 0, Qt::AlignRight);
    // Three quarters of the panel's width; the wrapped text sets the height.
    const int width = windowkit::to_pixels(design::kPanelWidth) * 3 / 4;
    // Measured last, when everything is in the layout. The multiplication comes before the integer
    // division: a panel of 801 pixels gives 2403 / 4 = 600.
    window->setFixedSize(width, window->heightForWidth(width));

    QWidget* self = window.get();
    // The next window opens before this one closes: by default Qt ends the program when its last
    // window closes. On false this window stays, and the user can choose again.
    QObject::connect(import_button, &QPushButton::clicked, self, [self, open = choices.import_files] {
        if (open()) self->close();
    });
    QObject::connect(sample_button, &QPushButton::clicked, self, [self, open = choices.open_sample] {
        if (open()) self->close();
    });
    import_button->setFocus();
    return window;
}

}  // namespace importwindow
