// The option chart's peer: a plain Qt Charts program that shows the same
// 300 daily candles with the band lines, the SQ markers and the expected-move
// cone, the weekly composite index and trend, and the odds table with its
// note, from the arrays fixed in chart_peer_data.h, in a window of the same
// size, colours, fonts and read-out line. It reads no
// data and links none of our code. At the first paint it prints its peak
// resident memory ("peak_kib N") and ends.

#include <QApplication>
#include <QAreaSeries>
#include <QCandlestickSeries>
#include <QCandlestickSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <limits>
#include <vector>

#include "bench/chart_peer_data.h"
#include "bench/first_paint_exit.h"

namespace {

using namespace chartpeer;

const QColor kWindowBack(192, 255, 192);
const QColor kReadoutBack(255, 224, 192);
const QColor kButtonBack(192, 255, 255);
// darker(170) divides the brightness by 1.7, which gives a pale colour enough contrast for lines
// and labels. kPut and kSq are made from the button and read-out colours, so those must stay
// defined above them.
const QColor kCall = QColor(255, 157, 233).darker(170);
const QColor kPut = kButtonBack.darker(220);
const QColor kSq = kReadoutBack.darker(200);
const QColor kRising(220, 0, 0);
const QColor kFalling(0, 70, 190);
const QColor kComposite(0, 110, 0);
constexpr qreal kDay = 24 * 60 * 60 * 1000.0;

// The families are tried in order, so the second one serves where the first is not installed.
// Sizes may be fractions of a point, such as 11.25.
QFont gothic(double points, bool bold, bool proportional = false) {
    QFont font;
    font.setFamilies(proportional ? QStringList{"IPAPGothic", "Noto Sans CJK JP"}
                                  : QStringList{"IPAGothic", "Noto Sans CJK JP"});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Splits a YYYYMMDD number by division: 20240315 gives 2024, then 202403 % 100 = 3, then 15. The
// result is local midnight in milliseconds since the epoch, the unit in which the date axes place
// their points.
qreal msecs(int date) {
    return static_cast<qreal>(
        QDate(date / 10000, date / 100 % 100, date % 100).startOfDay().toMSecsSinceEpoch());
}

QDateTime date_time(qreal msecs) { return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(msecs)); }

void style(QChart& chart) {
    chart.setAnimationOptions(QChart::NoAnimation);
    chart.setBackgroundBrush(kWindowBack);
    chart.setBackgroundRoundness(0);
    chart.setPlotAreaBackgroundBrush(Qt::white);
    // Qt Charts leaves the plot area's own background off by default; without this call the white
    // brush would not show and the window colour would fill the plot.
    chart.setPlotAreaBackgroundVisible(true);
    chart.setMargins(QMargins(4, 4, 4, 4));
    chart.setTitleFont(gothic(11.25, true));
    chart.legend()->setFont(gothic(9, false));
    chart.legend()->setAlignment(Qt::AlignBottom);
}

// A template, so that the caller gets its own axis type back and can call setRange or append on
// it. The chart takes ownership of the axis, but a series follows it only once attached.
template <typename Axis>
Axis* add_axis(QChart& chart, Axis* axis, Qt::Alignment side) {
    axis->setLabelsFont(gothic(9, false));
    chart.addAxis(axis, side);
    return axis;
}

QDateTimeAxis* date_axis() {
    auto* axis = new QDateTimeAxis;
    axis->setFormat("yyyy/MM/dd");
    // Nine ticks include both ends, so the range is cut into eight equal parts and the dates fall
    // wherever those parts end, not on month starts.
    axis->setTickCount(9);
    return axis;
}

QCategoryAxis* label_axis() {
    auto* axis = new QCategoryAxis;
    // By default a category's label stands in the middle of its interval. Here it must stand at
    // the value itself, beside the line it names. Grid lines are off because the series already
    // draw those lines.
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setGridLineVisible(false);
    return axis;
}

QLineSeries* line(const QString& name, const QColor& colour, Qt::PenStyle pen, QPointF from, QPointF to) {
    auto* series = new QLineSeries;
    series->setName(name);
    series->setPen(QPen(colour, 1.5, pen));
    series->append(from);
    series->append(to);
    return series;
}

// Adds the shaded areas and widens low and high to take them in, so it must run before the price
// range is worked out from these two. Without a cone it leaves both as they are.
void add_cone(QChart& chart, QAbstractAxis* time, QAbstractAxis* price, qreal& low, qreal& high) {
    if (!kConeStart.shown) return;
    struct Sigma {
        const char* name;
        // Pointers to members let one loop read either pair of bounds from the same ConePoint.
        double ConePoint::*low;
        double ConePoint::*high;
    };
    // The wider area comes first so that the narrower one is drawn over it.
    const Sigma sigmas[] = {{"2σ 予想変動幅", &ConePoint::two_low, &ConePoint::two_high},
                            {"1σ 予想変動幅", &ConePoint::one_low, &ConePoint::one_high}};
    int shade = 0;
    for (const Sigma& sigma : sigmas) {
        auto* upper = new QLineSeries;
        auto* lower = new QLineSeries;
        // Both edges begin at the latest close, so the area opens from a single point.
        upper->append(msecs(kConeStart.date), kConeStart.close);
        lower->append(msecs(kConeStart.date), kConeStart.close);
        for (const ConePoint& point : kCone) {
            upper->append(msecs(point.date), point.*sigma.high);
            lower->append(msecs(point.date), point.*sigma.low);
            low = std::min(low, point.*sigma.low);
            high = std::max(high, point.*sigma.high);
        }
        auto* area = new QAreaSeries(upper, lower);
        area->setName(sigma.name);
        QColor fill = kFalling;
        // The alpha is 30 for the outer area and 60 for the inner one; where they overlap the two
        // add up, so the middle looks darkest.
        fill.setAlpha(++shade * 30);
        area->setBrush(fill);
        area->setPen(QPen(kFalling, 1, Qt::DotLine));
        chart.addSeries(area);
        // A QAreaSeries does not own its edge lines. As its children they last as long as the area
        // that draws from them and are deleted with it.
        upper->setParent(area);
        lower->setParent(area);
        area->attachAxis(time);
        area->attachAxis(price);
    }
}

QTableWidget* risk_table() {
    auto* table = new QTableWidget(kRiskRows, kRiskColumns);
    table->setFont(gothic(9, false));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Copied from the table, so the table's font must be set first.
    QFont bold = table->font();
    bold.setBold(true);
    for (const RiskCell& cell : kRiskCells) {
        auto* item = new QTableWidgetItem(cell.text);
        item->setToolTip(cell.tooltip);
        item->setTextAlignment(cell.alignment | Qt::AlignVCenter);
        if (cell.heading) {
            item->setFont(bold);
            item->setBackground(table->palette().button());
        }
        // Tested after the heading, so a cell marked as both would keep the small font instead of
        // the bold one.
        if (cell.ingredient) {
            item->setFont(gothic(8, false));
            item->setForeground(QColor(Qt::darkGray));
        }
        table->setItem(cell.row, cell.column, item);
        // Qt warns about a span of one cell, so plain cells are skipped.
        if (cell.rows > 1 || cell.columns > 1) table->setSpan(cell.row, cell.column, cell.rows, cell.columns);
    }
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    // This sets the mode of all columns, so the exception for columns 0 and 1 must follow it.
    // Those two keep the width of their contents and the others share what is left.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (const int column : {0, 1})
        table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // The header's length is the sum of the row heights even while it is hidden. With 10 rows of
    // 20 pixels and a frame of 1 the height is 202. The scroll bars are off, so a smaller height
    // would cut off rows; the rows must be sized before this.
    table->setFixedHeight(table->verticalHeader()->length() + 2 * table->frameWidth());
    return table;
}

// The estimate's reliability plot with its counts and its sentence.
QWidget* reliability() {
    auto* chart = new QChart;
    style(*chart);
    chart->legend()->hide();
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    for (QValueAxis* axis : {x, y}) {
        axis->setRange(0, 100);
        // Six ticks from 0 to 100 fall on 0, 20, 40, 60, 80 and 100, which the label format prints
        // whole with a percent sign.
        axis->setTickCount(6);
        axis->setLabelFormat("%d%%");
        axis->setLabelsFont(gothic(9, false));
        axis->setTitleFont(gothic(9, false));
    }
    x->setTitleText("推定");
    y->setTitleText("実際");
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // On the diagonal the estimate equals the outcome. A dot above it, such as 30 said and 40
    // happened, means that the event came more often than estimated.
    auto* diagonal = new QLineSeries;
    diagonal->append(0, 0);
    diagonal->append(100, 100);
    diagonal->setPen(QPen(Qt::gray, 1, Qt::DashLine));
    chart->addSeries(diagonal);
    diagonal->attachAxis(x);
    diagonal->attachAxis(y);
    for (const ReliabilityPoint& point : kReliability) {
        // The format of point labels belongs to a series, not to a point, so each dot needs a
        // series of its own to show its own count.
        auto* dot = new QScatterSeries;
        dot->append(point.said, point.happened);
        dot->setMarkerSize(7);
        dot->setPointLabelsFormat(QString::number(point.count) + "件");
        dot->setPointLabelsFont(gothic(8, false));
        dot->setPointLabelsVisible(true);
        chart->addSeries(dot);
        dot->attachAxis(x);
        dot->attachAxis(y);
    }
    auto* plot = new QChartView(chart);
    plot->setRenderHint(QPainter::Antialiasing);
    plot->setFrameShape(QFrame::NoFrame);
    plot->setMinimumHeight(200);
    auto* note = new QLabel(kReliabilityNote);
    note->setFont(gothic(8, false));
    note->setWordWrap(true);
    auto* choice = new QComboBox;
    choice->setFont(gothic(9, false));
    for (const char* caption : kReliabilityChoices) choice->addItem(caption);
    auto* box = new QWidget;
    box->setFixedWidth(300);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(choice, 0, Qt::AlignLeft);
    layout->addWidget(plot, 1);
    layout->addWidget(note);
    return box;
}

// Works in a fixed order: candles, bands and cone first settle low and high, then the lines are
// drawn from the padded range, and last the axes get their ranges. The two label axes must end
// with the same ranges as the price and time axes, or the labels and lines would drift from the
// candles.
QChart* price_chart() {
    auto* chart = new QChart;
    style(*chart);
    chart->setTitle(kTitle);
    auto* time = add_axis(*chart, date_axis(), Qt::AlignBottom);
    auto* price = add_axis(*chart, new QValueAxis, Qt::AlignLeft);
    price->setLabelFormat("%.0f");
    price->setTickCount(9);
    auto* band_axis = add_axis(*chart, label_axis(), Qt::AlignRight);
    auto* sq_axis = add_axis(*chart, label_axis(), Qt::AlignTop);

    auto* candles = new QCandlestickSeries;
    candles->setName("日経平均 (1004)");
    candles->setIncreasingColor(kRising);
    candles->setDecreasingColor(kFalling);
    candles->setBodyWidth(0.7);
    candles->setPen(QPen(QColor(90, 90, 90), 1));
    candles->setBodyOutlineVisible(false);
    // Starting from the opposite extremes lets the first candle replace both values.
    qreal low = std::numeric_limits<qreal>::max(), high = std::numeric_limits<qreal>::lowest();
    for (const Candle& c : kCandles) {
        candles->append(new QCandlestickSet(c.open, c.high, c.low, c.close, msecs(c.date)));
        low = std::min<qreal>(low, c.low);
        high = std::max<qreal>(high, c.high);
    }
    chart->addSeries(candles);
    candles->attachAxis(time);
    candles->attachAxis(price);

    for (const Band& band : kBands) {
        low = std::min(low, band.price);
        high = std::max(high, band.price);
    }
    add_cone(*chart, time, price, low, high);
    // The SQ days in date order, the weekly SQ day's among the contract
    // months': the view closes after the last, and the axis takes its
    // labels rising.
    std::vector<SqDay> sq_days(std::begin(kSqDays), std::end(kSqDays));
    std::ranges::sort(sq_days, {}, &SqDay::date);
    const qreal left = msecs(kCandles[0].date) - 3 * kDay;
    const qreal right = msecs(sq_days.back().date) + 10 * kDay;
    // The margin is 4% of the range: 38000 to 42000 gives 160, so the view runs from 37840 to
    // 42160. The minimum of 1 keeps the range from being empty when all prices are equal.
    const qreal pad = std::max<qreal>((high - low) * 0.04, 1);
    const qreal bottom = low - pad, top = high + pad;
    // The lines run four times the view's size past its edges, so their ends stay out of sight
    // even after the price range is rounded outwards below.
    const qreal far_x = (right - left) * 4, far_y = (top - bottom) * 4;
    for (const Band& band : kBands) {
        // A band takes its height from band_axis rather than the price axis, which is right only
        // because that axis is later given the price axis's range.
        QLineSeries* series = line(band.label, band.call ? kCall : kPut, Qt::DashLine,
                                   {left - far_x, band.price}, {right + far_x, band.price});
        chart->addSeries(series);
        series->attachAxis(time);
        series->attachAxis(band_axis);
        // The legend has a marker for a series only after addSeries. The bands are named on their
        // axis, so their markers are hidden.
        for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
    }
    // Runs in the table's own order, which becomes the legend's order; the sorted copy is for the
    // view's end and the axis labels.
    for (const SqDay& sq : kSqDays) {
        const qreal x = msecs(sq.date);
        QLineSeries* series = line(sq.name, kSq, Qt::DashDotLine, {x, bottom - far_y}, {x, top + far_y});
        chart->addSeries(series);
        series->attachAxis(sq_axis);
        series->attachAxis(price);
    }
    sq_axis->setLabelsColor(kSq);

    time->setRange(date_time(left), date_time(right));
    price->setRange(bottom, top);
    // This moves the ends of the range to round numbers and may change the tick count. The band
    // axis must therefore read min and max after it, not use bottom and top.
    price->applyNiceNumbers();
    band_axis->setRange(price->min(), price->max());
    // The start value must be in place before the first label is appended. The loop reads kBands
    // backwards, so the table has to run from the highest price to the lowest: append drops a
    // label whose value does not rise above the one before.
    band_axis->setStartValue(price->min());
    // The axis takes its labels rising in price: the lowest band first.
    for (auto band = std::rbegin(kBands); band != std::rend(kBands); ++band)
        if (price->min() < band->price && band->price < price->max())
            band_axis->append(band->label, band->price);
    sq_axis->setRange(left, right);
    sq_axis->setStartValue(left);
    // Labels must also differ, since append ignores one that the axis already has.
    for (const SqDay& sq : sq_days) sq_axis->append(sq.label, msecs(sq.date));
    return chart;
}

QChart* weekly_chart() {
    auto* chart = new QChart;
    style(*chart);
    auto* time = add_axis(*chart, date_axis(), Qt::AlignBottom);
    auto* points = add_axis(*chart, new QValueAxis, Qt::AlignLeft);
    points->setTickCount(5);
    points->setLabelFormat("%.0f");
    auto* trend_axis = add_axis(*chart, new QValueAxis, Qt::AlignRight);
    trend_axis->setLabelFormat("%.1f");
    trend_axis->setTickCount(5);

    auto* composite = new QLineSeries;
    composite->setName("総合指数（週足）");
    composite->setPen(QPen(kComposite, 1.5));
    auto* trend = new QLineSeries;
    trend->setName(kTrendName);
    trend->setPen(QPen(kCall, 1.5));
    // Starting at 0 keeps the zero level in view. Trends from 1.2 to 3.0 give a range from 0 to
    // 3.0; 5% of that is 0.15, so the minimum margin of 0.5 applies and the axis spans -0.5 to 3.5
    // before rounding.
    qreal trend_low = 0, trend_high = 0;
    for (const Week& week : kWeeks) {
        // A week may have either value without the other, so the composite is handled before the
        // skip. A missing value adds no point, and the line runs straight between its neighbours.
        if (week.has_composite) composite->append(msecs(week.date), week.composite);
        if (!week.has_trend) continue;
        trend->append(msecs(week.date), week.trend);
        trend_low = std::min<qreal>(trend_low, week.trend);
        trend_high = std::max<qreal>(trend_high, week.trend);
    }
    chart->addSeries(composite);
    chart->addSeries(trend);
    composite->attachAxis(time);
    composite->attachAxis(points);
    trend->attachAxis(time);
    trend->attachAxis(trend_axis);
    trend_axis->setLabelsColor(kCall);
    points->setLabelsColor(kComposite);

    // Takes the first and last entries as the ends, so kWeeks must be in date order; a week is
    // left free at either side.
    time->setRange(date_time(msecs(kWeeks[0].date) - 7 * kDay),
                   date_time(msecs(std::end(kWeeks)[-1].date) + 7 * kDay));
    points->setRange(0, 100);
    const qreal pad = std::max<qreal>((trend_high - trend_low) * 0.05, 0.5);
    trend_axis->setRange(trend_low - pad, trend_high + pad);
    trend_axis->applyNiceNumbers();
    return chart;
}

QChartView* view(QChart* chart) {
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setBackgroundBrush(kWindowBack);
    view->setFrameShape(QFrame::NoFrame);
    return view;
}

}  // namespace

int main(int argc, char** argv) {
    // Registers the compiled-in resources, which do not register themselves when linked from a
    // static library. It must come before the icon is looked up, and the macro has to be used
    // outside any namespace.
    Q_INIT_RESOURCE(peer_artwork);
    QApplication app(argc, argv);
    bench::ExitAfterFirstPaint exit_after_first_paint;
    // Installed before the window is shown, so that the first paint cannot be missed.
    app.installEventFilter(&exit_after_first_paint);

    QWidget window;
    window.setWindowTitle("オプションチャート — 日経平均 (1004)");
    window.setWindowIcon(QIcon(":/peer/icon.png"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, kWindowBack);
    window.setPalette(palette);
    // boundedTo limits width and height separately: with 1280 by 1024 available the window becomes
    // 1280 by 960.
    window.resize(QSize(1366, 960).boundedTo(QGuiApplication::primaryScreen()->availableGeometry().size()));

    auto* readout = new QLabel(kReadout);
    readout->setTextFormat(Qt::PlainText);
    readout->setFont(gothic(11.25, true));
    // A label does not paint its palette's background unless this is on.
    readout->setAutoFillBackground(true);
    QPalette readout_palette = readout->palette();
    readout_palette.setColor(QPalette::Window, kReadoutBack);
    readout->setPalette(readout_palette);
    readout->setMargin(3);
    auto* save = new QPushButton("PNG保存");
    save->setFont(gothic(12, true, true));
    save->setToolTip("チャートを PNG ファイルに保存します。(Ctrl+S)");
    QPalette save_palette = save->palette();
    save_palette.setColor(QPalette::Button, kButtonBack);
    save->setPalette(save_palette);

    auto* area = new QWidget;
    auto* panes = new QVBoxLayout(area);
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(0);
    QChartView* price_view = view(price_chart());
    // The height is shared 3 to 1 with the weekly pane: 800 pixels split into 600 and 200. At 600
    // the weekly share would be 150, so its minimum of 180 takes over and leaves 420.
    panes->addWidget(price_view, 3);
    QChartView* weekly_view = view(weekly_chart());
    weekly_view->setMinimumHeight(180);
    panes->addWidget(weekly_view, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(readout, 1);
    top->addWidget(save);
    // A layout set on the window makes the widgets placed in it the window's children, which is
    // why they are created without a parent and not deleted here.
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addWidget(area, 1);
    auto* odds = new QHBoxLayout;
    // The table takes the width left beside the reliability box, which is fixed at 300.
    odds->addWidget(risk_table(), 1);
    odds->addWidget(reliability());
    layout->addLayout(odds);
    auto* note = new QLabel(kRiskNote);
    note->setFont(gothic(9, false));
    note->setWordWrap(true);
    layout->addWidget(note);
    price_view->setFocus();

    window.show();
    // The filter's queued call runs inside this loop and ends the process there, so after a first
    // paint neither the return nor the destructors of window and app are reached.
    return QApplication::exec();
}
