#include "chartwindow/jqchart2.h"

#include <QApplication>
#include <QAreaSeries>
#include <QCandlestickSeries>
#include <QCandlestickSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "chart/chart_design.h"
#include "design/design.h"
#include "marketdata/price_store.h"
#include "odds/risk_captions.h"
#include "panel/option_panel.h"
#include "strikes/bands.h"
#include "windowkit/follow.h"

namespace chartwindow {

const char* const kCaption = chart::kCaption;
const char* const kExportFailedMessage = "PNG ファイルを書き込めませんでした。";

namespace {

using windowkit::qcolour;
using windowkit::qs;

QColor window_back() { return qcolour(design::kWindowBack); }
QColor call_colour() { return qcolour(chart::kCallLine); }
QColor put_colour() { return qcolour(chart::kPutLine); }
QColor sq_colour() { return qcolour(chart::kSqLine); }
const QColor kRising = qcolour(chart::kRising);
const QColor kFalling = qcolour(chart::kFalling);
const QColor kComposite = qcolour(chart::kComposite);

using chart::kIngredientFont;
using chart::kSmallFont;
using design::kHeadingFont;

constexpr qreal kZoomStep = 1.25;

// Local midnight of a date number on the date axes.
qreal msecs(std::int32_t date) {
    const std::chrono::year_month_day day = marketdata::date_of_number(date);
    const QDate qdate(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
                      static_cast<int>(static_cast<unsigned>(day.day())));
    return static_cast<qreal>(qdate.startOfDay().toMSecsSinceEpoch());
}

QDateTime date_time(qreal msecs) { return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(msecs)); }

void style_chart(QChart& chart) {
    chart.setAnimationOptions(QChart::NoAnimation);
    chart.setBackgroundBrush(window_back());
    chart.setBackgroundRoundness(0);
    chart.setPlotAreaBackgroundBrush(Qt::white);
    chart.setPlotAreaBackgroundVisible(true);
    chart.setMargins(QMargins(4, 4, 4, 4));
    chart.setTitleFont(windowkit::font_of(kHeadingFont));
    chart.legend()->setFont(windowkit::font_of(kSmallFont));
    chart.legend()->setAlignment(Qt::AlignBottom);
}

void add_axis(QChart& chart, QAbstractAxis* axis, Qt::Alignment side) {
    axis->setLabelsFont(windowkit::font_of(kSmallFont));
    chart.addAxis(axis, side);
}

QDateTimeAxis* date_axis() {
    auto* axis = new QDateTimeAxis;
    axis->setFormat("yyyy/MM/dd");
    axis->setTickCount(9);
    return axis;
}

struct AxisLabel {
    QString text;
    qreal value;
};

// Puts `axis` on the range with the labels inside it only: the axis would
// pile up the others at its ends.
void show_labels(QCategoryAxis& axis, std::vector<AxisLabel> labels, qreal min, qreal max) {
    for (const QString& label : axis.categoriesLabels()) axis.remove(label);
    axis.setRange(min, max);
    axis.setStartValue(min);
    // The axis takes its labels in rising order of value.
    std::sort(labels.begin(), labels.end(),
              [](const AxisLabel& a, const AxisLabel& b) { return a.value < b.value; });
    for (const AxisLabel& label : labels)
        if (min < label.value && label.value < max) axis.append(label.text, label.value);
}

// An axis of labels standing at values of another axis.
QCategoryAxis* label_axis() {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setGridLineVisible(false);
    return axis;
}

// Keeps a label axis on the range of the axis it labels through every zoom and pan.
void follow(QCategoryAxis* axis, QValueAxis* leader, const std::vector<AxisLabel>& labels) {
    QObject::connect(leader, &QValueAxis::rangeChanged, axis,
                     [axis, labels](qreal min, qreal max) { show_labels(*axis, labels, min, max); });
}

void follow(QCategoryAxis* axis, QDateTimeAxis* leader, const std::vector<AxisLabel>& labels) {
    QObject::connect(leader, &QDateTimeAxis::rangeChanged, axis,
                     [axis, labels](const QDateTime& min, const QDateTime& max) {
                         show_labels(*axis, labels, static_cast<qreal>(min.toMSecsSinceEpoch()),
                                     static_cast<qreal>(max.toMSecsSinceEpoch()));
                     });
}

QLineSeries* line(const QString& name, const QColor& colour, Qt::PenStyle style, QPointF from, QPointF to) {
    auto* series = new QLineSeries;
    series->setName(name);
    series->setPen(QPen(colour, 1.5, style));
    series->append(from);
    series->append(to);
    return series;
}

void hide_from_legend(QChart& chart, QAbstractSeries* series) {
    for (QLegendMarker* marker : chart.legend()->markers(series)) marker->setVisible(false);
}

// The expected-move cone, the wider area behind.
void add_cone(QChart& chart, const chart::ChartData& data, QAbstractAxis* time, QAbstractAxis* price) {
    for (const chart::ConeArea& cone : chart::cone(data)) {
        auto* upper = new QLineSeries;
        auto* lower = new QLineSeries;
        for (const chart::ConePoint& point : cone.points) {
            upper->append(msecs(point.date), point.high);
            lower->append(msecs(point.date), point.low);
        }
        auto* area = new QAreaSeries(upper, lower);
        area->setName(cone.name);
        QColor fill = kFalling;
        fill.setAlpha(cone.alpha);
        area->setBrush(fill);
        area->setPen(QPen(kFalling, 1, Qt::DotLine));
        chart.addSeries(area);
        // The area leaves its two lines to its owner.
        upper->setParent(area);
        lower->setParent(area);
        area->attachAxis(time);
        area->attachAxis(price);
    }
}

// The daily candles under the band lines and the SQ markers. The band
// texts stand on a price axis of their own at the right, the SQ dates on a
// date axis of their own at the top.
QChart* price_chart(const chart::ChartData& data, QLabel& readout) {
    auto* chart = new QChart;
    style_chart(*chart);
    if (!data.candles.empty()) chart->setTitle(qs(chart::price_title(data)));

    auto* time = date_axis();
    auto* price = new QValueAxis;
    price->setLabelFormat("%.0f");
    add_axis(*chart, time, Qt::AlignBottom);
    add_axis(*chart, price, Qt::AlignLeft);
    QCategoryAxis* band_axis = label_axis();
    QCategoryAxis* sq_axis = label_axis();
    add_axis(*chart, band_axis, Qt::AlignRight);
    add_axis(*chart, sq_axis, Qt::AlignTop);

    auto* candles = new QCandlestickSeries;
    candles->setName(chart::kCandleName);
    candles->setIncreasingColor(kRising);
    candles->setDecreasingColor(kFalling);
    candles->setBodyWidth(0.7);
    // Thin grey wicks; the body shows its colour alone.
    candles->setPen(QPen(qcolour(chart::kWick), 1));
    candles->setBodyOutlineVisible(false);
    // A candle's read-out is written only when the pointer comes to it.
    auto candle_of = std::make_shared<QHash<QCandlestickSet*, chart::Candle>>();
    for (const chart::Candle& c : data.candles) {
        auto* set = new QCandlestickSet(c.open, c.high, c.low, c.close, msecs(c.date));
        candles->append(set);
        candle_of->insert(set, c);
    }
    QObject::connect(candles, &QCandlestickSeries::hovered, &readout,
                     [candle_of, &readout](bool over, QCandlestickSet* set) {
                         if (over && candle_of->contains(set))
                             readout.setText(qs(chart::readout(candle_of->value(set))));
                     });
    chart->addSeries(candles);
    candles->attachAxis(time);
    candles->attachAxis(price);

    add_cone(*chart, data, time, price);
    const chart::Frame frame = chart::price_frame(data);
    const qreal left = msecs(frame.left), right = msecs(frame.right);
    const qreal bottom = frame.values.min, top = frame.values.max;
    // The lines reach well past the view, so that a pan never shows their ends.
    const qreal far_x = (right - left) * 4, far_y = (top - bottom) * 4;

    std::vector<AxisLabel> band_labels;
    for (std::size_t i = 0; i < data.bands.size(); ++i) {
        const chart::BandLine& band = data.bands[i];
        const QString name = qs(chart::band_label(band));
        const bool call = strikes::kBands[i].side == strikes::OptionSide::Call;
        QLineSeries* series = line(name, call ? call_colour() : put_colour(), Qt::DashLine,
                                   {left - far_x, band.price}, {right + far_x, band.price});
        chart->addSeries(series);
        series->attachAxis(time);
        series->attachAxis(band_axis);
        hide_from_legend(*chart, series);
        band_labels.push_back({name, band.price});
    }
    follow(band_axis, price, band_labels);

    std::vector<AxisLabel> sq_labels;
    for (const chart::SqMarker& marker : chart::sq_markers(data)) {
        const qreal x = msecs(marker.date);
        QLineSeries* series =
            line(qs(marker.name), sq_colour(), Qt::DashDotLine, {x, bottom - far_y}, {x, top + far_y});
        chart->addSeries(series);
        series->attachAxis(sq_axis);
        series->attachAxis(price);
        sq_labels.push_back({qs(marker.label), x});
    }
    follow(sq_axis, time, sq_labels);
    sq_axis->setLabelsColor(sq_colour());

    // Attaching fits the axes to the series; the view opens on this range.
    time->setRange(date_time(left), date_time(right));
    price->setRange(bottom, top);
    price->setTickCount(frame.values.ticks);
    show_labels(*band_axis, band_labels, price->min(), price->max());
    show_labels(*sq_axis, sq_labels, static_cast<qreal>(time->min().toMSecsSinceEpoch()),
                static_cast<qreal>(time->max().toMSecsSinceEpoch()));
    return chart;
}

// The weekly composite index (0 to 100) and the trend series on its own axis.
QChart* weekly_chart(const chart::ChartData& data) {
    auto* chart = new QChart;
    style_chart(*chart);
    auto* time = date_axis();
    auto* points = new QValueAxis;
    points->setTickCount(5);
    points->setLabelFormat("%.0f");
    auto* trend_axis = new QValueAxis;
    trend_axis->setLabelFormat("%.1f");
    add_axis(*chart, time, Qt::AlignBottom);
    add_axis(*chart, points, Qt::AlignLeft);
    add_axis(*chart, trend_axis, Qt::AlignRight);

    auto* composite = new QLineSeries;
    composite->setName(chart::kCompositeName);
    composite->setPen(QPen(kComposite, 1.5));
    auto* trend = new QLineSeries;
    trend->setName(qs(chart::kTrendName + data.trend_mark));
    trend->setPen(QPen(call_colour(), 1.5));
    for (const chart::WeekPoint& week : data.weeks) {
        if (week.composite_index) composite->append(msecs(week.date), *week.composite_index);
        if (week.trend) trend->append(msecs(week.date), *week.trend);
    }
    for (QLineSeries* series : {composite, trend}) chart->addSeries(series);
    composite->attachAxis(time);
    composite->attachAxis(points);
    trend->attachAxis(time);
    trend->attachAxis(trend_axis);
    trend_axis->setLabelsColor(call_colour());
    points->setLabelsColor(kComposite);

    const chart::Frame frame = chart::weekly_frame(data);
    time->setRange(date_time(msecs(frame.left)), date_time(msecs(frame.right)));
    points->setRange(0, 100);
    trend_axis->setRange(frame.values.min, frame.values.max);
    trend_axis->setTickCount(frame.values.ticks);
    return chart;
}

// Zoom and pan of one chart view: the wheel and the + and - keys zoom the
// time axis around the pointer or the centre, a drag with the left button
// and the arrow keys pan, Home returns to the opening ranges.
class ZoomPan : public QObject {
public:
    explicit ZoomPan(QChartView* view) : QObject(view), view_(view) {
        for (QAbstractAxis* axis : view->chart()->axes()) {
            if (auto* value = qobject_cast<QValueAxis*>(axis))
                opening_.push_back({axis, value->min(), value->max()});
            else if (auto* time = qobject_cast<QDateTimeAxis*>(axis))
                opening_.push_back({axis, static_cast<qreal>(time->min().toMSecsSinceEpoch()),
                                    static_cast<qreal>(time->max().toMSecsSinceEpoch())});
        }
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The view is reached only for the events handled here: the filter
        // still sees the viewport's last events while the view is destroyed.
        switch (event->type()) {
            case QEvent::Wheel: {
                const auto* wheel = static_cast<QWheelEvent*>(event);
                const int turn = wheel->angleDelta().y();
                if (turn == 0) return false;
                zoom(turn > 0 ? kZoomStep : 1 / kZoomStep, chart_point(wheel->position()).x());
                return true;
            }
            case QEvent::MouseButtonPress: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() != Qt::LeftButton) return false;
                dragging_ = true;
                last_ = mouse->position();
                view_->viewport()->setCursor(Qt::ClosedHandCursor);
                return false;
            }
            case QEvent::MouseMove: {
                if (!dragging_) return false;
                const auto* mouse = static_cast<QMouseEvent*>(event);
                const QPointF moved = mouse->position() - last_;
                last_ = mouse->position();
                // The content follows the pointer.
                view_->chart()->scroll(-moved.x(), moved.y());
                return true;
            }
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && dragging_) {
                    dragging_ = false;
                    view_->viewport()->unsetCursor();
                }
                return false;
            case QEvent::KeyPress: return key(static_cast<QKeyEvent*>(event)->key());
            default: return false;
        }
    }

private:
    struct Range {
        QAbstractAxis* axis;
        qreal min, max;
    };

    QPointF chart_point(QPointF viewport_point) const {
        return view_->chart()->mapFromScene(view_->mapToScene(viewport_point.toPoint()));
    }

    // Zooms the time axis only; the price range stays.
    void zoom(qreal factor, qreal centre_x) {
        const QRectF area = view_->chart()->plotArea();
        const qreal x = std::clamp(centre_x, area.left(), area.right());
        view_->chart()->zoomIn(
            QRectF(x - (x - area.left()) / factor, area.top(), area.width() / factor, area.height()));
    }

    bool key(int key) {
        QChart& chart = *view_->chart();
        const QRectF area = chart.plotArea();
        switch (key) {
            case Qt::Key_Plus:
            case Qt::Key_Equal: zoom(kZoomStep, area.center().x()); return true;
            case Qt::Key_Minus: zoom(1 / kZoomStep, area.center().x()); return true;
            case Qt::Key_Left: chart.scroll(-area.width() / 10, 0); return true;
            case Qt::Key_Right: chart.scroll(area.width() / 10, 0); return true;
            case Qt::Key_Up: chart.scroll(0, area.height() / 10); return true;
            case Qt::Key_Down: chart.scroll(0, -area.height() / 10); return true;
            case Qt::Key_Home:
                for (const Range& range : opening_) {
                    if (auto* value = qobject_cast<QValueAxis*>(range.axis))
                        value->setRange(range.min, range.max);
                    else
                        static_cast<QDateTimeAxis*>(range.axis)
                            ->setRange(date_time(range.min), date_time(range.max));
                }
                return true;
            default: return false;
        }
    }

    QChartView* view_;
    std::vector<Range> opening_;
    bool dragging_ = false;
    QPointF last_;
};

QChartView* chart_view(QChart* chart, const char* name) {
    auto* view = new QChartView(chart);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFocusPolicy(Qt::StrongFocus);
    view->setBackgroundBrush(window_back());
    view->setFrameShape(QFrame::NoFrame);
    new ZoomPan(view);
    return view;
}

// The odds table as a table widget, all of it in sight.
QTableWidget* risk_table_widget(const chart::ChartData& data) {
    const chart::RiskTable model = chart::risk_table(data);
    auto* table = new QTableWidget(model.rows, model.columns);
    table->setObjectName("riskTable");
    table->setFont(windowkit::font_of(kSmallFont));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont bold = table->font();
    bold.setBold(true);
    for (const chart::RiskCell& cell : model.cells) {
        auto* item = new QTableWidgetItem(qs(cell.text));
        item->setToolTip(qs(cell.tooltip));
        item->setTextAlignment(windowkit::qt_alignment(cell.alignment) | Qt::AlignVCenter);
        if (cell.heading) {
            item->setFont(bold);
            item->setBackground(table->palette().button());
        }
        if (cell.ingredient) {
            item->setFont(windowkit::font_of(kIngredientFont));
            item->setForeground(QColor(Qt::darkGray));
        }
        table->setItem(cell.row, cell.column, item);
        if (cell.rows > 1 || cell.columns > 1) table->setSpan(cell.row, cell.column, cell.rows, cell.columns);
    }
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    // The table fills the width, and is as high as its rows: all in sight.
    // The band and the strike keep their texts' width.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (const int column : {0, 1})
        table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    table->setFixedHeight(table->verticalHeader()->length() + 2 * table->frameWidth());
    return table;
}

// The estimate's reliability plot: for each tenth of the chances with
// forecasts in it, the chance said against the share that happened, with
// its count; the diagonal is where the two agree. The sentence under it
// says so.
QWidget* reliability_widget(const chart::ChartData& data) {
    auto* chart = new QChart;
    style_chart(*chart);
    chart->legend()->hide();
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    for (QValueAxis* axis : {x, y}) {
        axis->setRange(0, 100);
        axis->setTickCount(6);
        axis->setLabelFormat("%d%%");
        axis->setTitleFont(windowkit::font_of(kSmallFont));
    }
    x->setTitleText(chart::kSaidTitle);
    y->setTitleText(chart::kHappenedTitle);
    add_axis(*chart, x, Qt::AlignBottom);
    add_axis(*chart, y, Qt::AlignLeft);
    auto* diagonal = new QLineSeries;
    diagonal->append(0, 0);
    diagonal->append(100, 100);
    diagonal->setPen(QPen(Qt::gray, 1, Qt::DashLine));
    chart->addSeries(diagonal);
    diagonal->attachAxis(x);
    diagonal->attachAxis(y);
    for (const chart::ReliabilityPoint& point : chart::reliability_points(data)) {
        auto* dot = new QScatterSeries;
        dot->append(point.said, point.happened);
        dot->setMarkerSize(7);
        dot->setColor(put_colour());
        dot->setPointLabelsFormat(QString::number(point.count) + chart::kCountUnit);
        dot->setPointLabelsFont(windowkit::font_of(kIngredientFont));
        dot->setPointLabelsVisible(true);
        chart->addSeries(dot);
        dot->attachAxis(x);
        dot->attachAxis(y);
    }
    auto* view = new QChartView(chart);
    view->setObjectName("reliabilityView");
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setMinimumHeight(200);

    auto* note = new QLabel(qs(chart::reliability_note(data)));
    note->setObjectName("reliabilityNote");
    note->setFont(windowkit::font_of(kIngredientFont));
    note->setWordWrap(true);

    auto* box = new QWidget;
    box->setObjectName("reliability");
    box->setFixedWidth(300);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view, 1);
    layout->addWidget(note);
    return box;
}

}  // namespace

std::unique_ptr<QWidget> build_chart_window(const chart::ChartData& data,
                                            windowkit::ShowMessage show_message) {
    windowkit::init_artwork();
    windowkit::install_japanese_fonts();
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window);
    window->setObjectName(panel::kChartProgram);
    window->setWindowIcon(QIcon(":/panel/icon.png"));
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, window_back());
    window->setPalette(palette);
    window->resize(QSize(1200, 960).boundedTo(QGuiApplication::primaryScreen()->availableGeometry().size()));

    auto* readout = new QLabel;
    readout->setObjectName("readout");
    readout->setTextFormat(Qt::PlainText);
    readout->setFont(windowkit::font_of(kHeadingFont));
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
    auto* odds = new QWidget;
    odds->setObjectName("riskArea");
    (new QHBoxLayout(odds))->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(odds);
    layout->addWidget(note);

    QWidget* self = window.get();
    const auto save_as = [self, show_message] {
        QFileDialog dialog(self, chart::kSaveCaption, "chart.png", "PNG (*.png)");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("png");
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        if (!export_png(*self, dialog.selectedFiles().front()))
            show_message(self, {QMessageBox::Warning, QString::fromUtf8(kCaption),
                                QString::fromUtf8(kExportFailedMessage)});
    };
    QObject::connect(save, &QPushButton::clicked, self, save_as);
    auto* shortcut = new QShortcut(QKeySequence::Save, self);
    QObject::connect(shortcut, &QShortcut::activated, self, save_as);
    show_chart_data(*self, data);
    return window;
}

void show_chart_data(QWidget& chart_window, const chart::ChartData& data) {
    chart_window.setWindowTitle(qs(design::window_title(kCaption, data.sample_data, data.old_data_notice)));
    auto* readout = chart_window.findChild<QLabel*>("readout");
    auto* area = chart_window.findChild<QWidget*>("chartArea");
    // The new panes take the focus where the old ones had it, and at first.
    const QList<QChartView*> old_views = area->findChildren<QChartView*>();
    bool focused = old_views.isEmpty();
    for (QChartView* view : old_views) {
        focused = focused || view->hasFocus();
        delete view;
    }
    readout->setText(data.candles.empty() ? QString() : qs(chart::readout(data.candles.back())));
    auto* odds = chart_window.findChild<QWidget*>("riskArea");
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
    auto* panes = static_cast<QVBoxLayout*>(area->layout());
    panes->addWidget(price_view, 3);
    panes->addWidget(weekly_view, 1);
    // In a window already shown, the layout would show them only later, too
    // late to take the focus.
    price_view->show();
    weekly_view->show();
    if (focused) price_view->setFocus();
}

bool export_png(QWidget& chart_window, const QString& path) {
    QWidget* area = chart_window.findChild<QWidget*>("chartArea");
    return area != nullptr && area->grab().save(path, "PNG");
}

std::unique_ptr<QWidget> open_chart(const std::filesystem::path& working_folder,
                                    const appsupport::Clock& clock,
                                    const windowkit::ShowMessage& show_message) {
    const windowkit::StateSource<chart::ChartData> source{
        working_folder, chart::chart_paths,
        [working_folder](marketdata::PriceStore& store, std::chrono::year_month_day today) {
            return chart::load_chart_data(store, working_folder, today);
        }};
    windowkit::FirstState<chart::ChartData> first = windowkit::read_first(source, clock);
    const std::shared_ptr<chart::ChartData> shown = first.shown;
    std::unique_ptr<QWidget> window = build_chart_window(*shown, show_message);
    QWidget* self = window.get();
    windowkit::follow<chart::ChartData>(
        *self, QString::fromUtf8(kCaption), clock, source, first.today, first.read,
        [self, shown](chart::ChartData data) {
            *shown = std::move(data);
            show_chart_data(*self, *shown);
        },
        [self, shown, source](const std::string& data_folder, std::chrono::year_month_day new_today) {
            switch (chart::new_day(*shown, data_folder, new_today)) {
                case chart::NewDay::Unchanged: return;
                case chart::NewDay::NoticeChanged: break;
                case chart::NewDay::ReadAgain: {
                    marketdata::FolderRead<chart::ChartData> read = source.read(new_today);
                    if (!read.shown) std::rethrow_exception(read.error);
                    *shown = std::move(*read.shown);
                }
            }
            show_chart_data(*self, *shown);
        });
    return window;
}

int run_chart(const std::filesystem::path& working_folder, const appsupport::Clock& clock,
              const windowkit::ShowMessage& show_message) {
    return windowkit::run_window(QString::fromUtf8(kCaption), show_message,
                                 [&] { return open_chart(working_folder, clock, show_message); });
}

}  // namespace chartwindow
