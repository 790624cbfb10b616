/*
 * Builds the chart window's fixed widgets once and then fills them from a chart model as often as
 * the model changes. build_chart_window lays out the containers and ends by calling
 * show_chart_data, which open_chart also passes on as the way to show later models. The two
 * functions meet only through object names: show_chart_data finds the containers by the names
 * given at construction, so a name must change in both. open_chart adds where the model comes from
 * and what a new day does to it.
 */
#include "chartwindow/jqchart2.h"

#include <QApplication>
#include <QChartView>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>
#include <memory>

#include "chart/chart_design.h"
#include "chartwindow/chart_panes.h"
#include "chartwindow/chart_style.h"
#include "chartwindow/odds_widgets.h"
#include "chartwindow/zoom_pan.h"
#include "design/design.h"
#include "odds/risk_captions.h"
#include "windowkit/follow.h"

namespace chartwindow {

const char* const kCaption = chart::kCaption;
const char* const kExportFailedMessage = "PNG ファイルを書き込めませんでした。";

using chart::kSmallFont;
using design::kHeadingFont;
using windowkit::qcolour;
using windowkit::qs;

std::unique_ptr<QWidget> build_chart_window(const chart::ChartData& data,
                                            windowkit::ShowMessage show_message) {
    windowkit::init_artwork();
    windowkit::install_japanese_fonts();
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window);
    window->setObjectName(design::kChartProgram);
    window->setWindowIcon(QIcon(":/panel/icon.png"));
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, window_back());
    window->setPalette(palette);
    // Wide enough on a laptop's screen for the weekly SQ days' headings over
    // their three columns each.
    window->resize(QSize(1366, 960).boundedTo(QGuiApplication::primaryScreen()->availableGeometry().size()));

    // Created without a parent, as are the widgets below. Each becomes a child of the window when
    // its layout joins the window's, which gives it an owner and lets findChild reach it.
    auto* readout = new QLabel;
    readout->setObjectName("readout");
    readout->setTextFormat(Qt::PlainText);
    readout->setFont(windowkit::font_of(kHeadingFont));
    // A label paints no background by itself, so without this the palette colour set below would
    // not show.
    readout->setAutoFillBackground(true);
    QPalette readout_palette = readout->palette();
    readout_palette.setColor(QPalette::Window, qcolour(design::kCountdownBack));
    readout->setPalette(readout_palette);
    readout->setMargin(3);

    auto* save = new QPushButton(chart::kSaveCaption);
    save->setObjectName("exportButton");
    save->setFont(windowkit::font_of(design::kButtonFont));
    save->setToolTip(chart::kSaveTooltip);
    QPalette save_palette = save->palette();
    save_palette.setColor(QPalette::Button, qcolour(design::kButtonBack));
    save->setPalette(save_palette);

    auto* area = new QWidget;
    area->setObjectName("chartArea");
    auto* panes = new QVBoxLayout(area);
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(0);

    auto* note = new QLabel(QString::fromUtf8(odds::kRiskNote));
    note->setObjectName("riskNote");
    note->setFont(windowkit::font_of(kSmallFont));
    note->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->addWidget(readout, 1);
    top->addWidget(save);
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addWidget(area, 1);
    // Left empty here, with only a layout: show_chart_data puts the table and the reliability plot
    // in it through layout().
    auto* odds = new QWidget;
    odds->setObjectName("riskArea");
    (new QHBoxLayout(odds))->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(odds);
    layout->addWidget(note);

    // The window's own address, which stays the same when the unique_ptr is moved out to the
    // caller. As the context object of both connections it also ends them with the window.
    QWidget* self = window.get();
    const auto save_as = [self, show_message] {
        QFileDialog dialog(self, chart::kSaveCaption, "chart.png", "PNG (*.png)");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Completes a name typed without an extension: "june" is saved as "june.png".
        dialog.setDefaultSuffix("png");
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        if (!export_png(*self, dialog.selectedFiles().front()))
            show_message(self, {QMessageBox::Warning, QString::fromUtf8(kCaption),
                                QString::fromUtf8(kExportFailedMessage)});
    };
    QObject::connect(save, &QPushButton::clicked, self, save_as);
    auto* shortcut = new QShortcut(QKeySequence::Save, self);
    QObject::connect(shortcut, &QShortcut::activated, self, save_as);
    // Comes last because show_chart_data looks up the read-out and both containers among the
    // window's children, where the layouts above have just put them.
    show_chart_data(*self, data);
    return window;
}

// Deletes the old views, table and plot and builds new ones, so a zoomed or panned range is lost
// with its view. The containers, the read-out label and the note stay.
void show_chart_data(QWidget& chart_window, const chart::ChartData& data) {
    chart_window.setWindowTitle(qs(design::window_title(kCaption, data.sample_data, data.old_data_notice)));
    auto* readout = chart_window.findChild<QLabel*>("readout");
    auto* area = chart_window.findChild<QWidget*>("chartArea");
    // The new panes take the focus where the old ones had it, and at first.
    const QList<QChartView*> old_views = area->findChildren<QChartView*>();
    // No old views means the first call, made while the window is being built. Later the focus
    // moves only if a pane had it, so a reload leaves it on the export button, for example. It has
    // to be read before the views are deleted.
    bool focused = old_views.isEmpty();
    for (QChartView* view : old_views) {
        focused = focused || view->hasFocus();
        // Immediate deletion also takes the view out of the area's layout, so the new panes do not
        // share the space with old ones. The loop runs over its own list of pointers, which the
        // deletion does not change.
        delete view;
    }
    // A model without candles clears the line, as back() needs at least one.
    readout->setText(data.candles.empty() ? QString() : qs(chart::readout(data.candles.back())));
    auto* odds = chart_window.findChild<QWidget*>("riskArea");
    // On the first call neither widget exists: findChild gives null, and deleting null does
    // nothing.
    delete odds->findChild<QTableWidget*>("riskTable");
    delete odds->findChild<QWidget*>("reliability");
    QTableWidget* table = risk_table_widget(data);
    QWidget* reliability = reliability_widget(data);
    odds->layout()->addWidget(table);
    odds->layout()->addWidget(reliability);
    table->show();
    reliability->show();
    QChartView* price_view = chart_view(price_chart(data, *readout), "priceView");
    QChartView* weekly_view = chart_view(weekly_chart(data), "weeklyView");
    // Its two value axes need this much height to show their labels beside
    // the odds table and the reliability plot.
    weekly_view->setMinimumHeight(180);
    // The cast reaches QVBoxLayout's addWidget with a stretch, which the QLayout base lacks. At 3
    // to 1, a height of 800 gives 600 and 200; at 600 the lower pane's quarter would be 150, so
    // its minimum of 180 takes over.
    auto* panes = static_cast<QVBoxLayout*>(area->layout());
    panes->addWidget(price_view, 3);
    panes->addWidget(weekly_view, 1);
    // In a window already shown, the layout would show them only later, too
    // late to take the focus.
    price_view->show();
    weekly_view->show();
    if (focused) price_view->setFocus();
}

// Renders the area at its present size and zoom; the read-out, the button and the odds lie outside
// it and are not in the picture.
bool export_png(QWidget& chart_window, const QString& path) {
    QWidget* area = chart_window.findChild<QWidget*>("chartArea");
    return area != nullptr && area->grab().save(path, "PNG");
}

std::unique_ptr<QWidget> open_chart(const std::filesystem::path& working_folder,
                                    const appsupport::Clock& clock,
                                    const windowkit::ShowMessage& show_message) {
    // The reader holds its own copy of the folder, and the day callback below copies the whole
    // source, so neither depends on this call's arguments later.
    const windowkit::StateSource<chart::ChartData> source{
        working_folder, chart::chart_paths,
        [working_folder](marketdata::PriceStore& store, std::chrono::year_month_day today) {
            return chart::load_chart_data(store, working_folder, today);
        }};
    return windowkit::open_following<chart::ChartData>(
        QString::fromUtf8(kCaption), clock, source,
        [&](const std::shared_ptr<chart::ChartData>& shown) {
            return build_chart_window(*shown, show_message);
        },
        show_chart_data,
        [source](QWidget& window, chart::ChartData& shown, const std::string& data_folder,
                 std::chrono::year_month_day today) {
            // An unchanged day returns early and so keeps the user's zoom. A changed notice
            // redraws the model in hand without reading files; only the last case reads the folder
            // again, and then goes on to the same redraw.
            switch (chart::new_day(shown, data_folder, today)) {
                case chart::NewDay::Unchanged: return;
                case chart::NewDay::NoticeChanged: break;
                case chart::NewDay::ReadAgain: {
                    marketdata::FolderRead<chart::ChartData> read = source.read(today);
                    // Raised before the assignment below, so a failed read leaves the shown model
                    // and the panes as they were.
                    if (!read.shown) std::rethrow_exception(read.error);
                    shown = std::move(*read.shown);
                }
            }
            show_chart_data(window, shown);
        });
}

int run_chart(const std::filesystem::path& working_folder, const appsupport::Clock& clock,
              const windowkit::ShowMessage& show_message) {
    // Opening is passed as a callable, so that a failed load raises its exception inside
    // run_window, where it can be reported.
    return windowkit::run_window(QString::fromUtf8(kCaption), show_message,
                                 [&] { return open_chart(working_folder, clock, show_message); });
}

}  // namespace chartwindow
