/*
 * Turns the chart model's odds into two widgets, a table of cells and a plot with a choice above
 * it. Both functions build their widget from scratch, keep no reference to the model and return it
 * without a parent, so the caller must place it in a layout that takes ownership. The table takes
 * its texts cell by cell; the plot works out the points of every choice at the start and keeps
 * them in its signal handler, so a later choice needs no model. New data therefore means new
 * widgets.
 */
#include "chartwindow/odds_widgets.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <array>

#include "chart/chart_design.h"
#include "chartwindow/chart_style.h"
#include "windowkit/windowkit.h"

namespace chartwindow {

using chart::kIngredientFont;
using chart::kSmallFont;
using windowkit::qs;

QTableWidget* risk_table_widget(const chart::ChartData& data) {
    const chart::RiskTable model = chart::risk_table(data);
    auto* table = new QTableWidget(model.rows, model.columns);
    table->setObjectName("riskTable");
    table->setFont(windowkit::font_of(kSmallFont));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // A click on the table leaves the keyboard focus where it was, so the zoom and pan keys of a
    // chart pane go on working.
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
        // Comes after the heading case, so a cell marked as both loses the bold font but keeps the
        // heading's background.
        if (cell.ingredient) {
            item->setFont(windowkit::font_of(kIngredientFont));
            item->setForeground(QColor(Qt::darkGray));
        }
        table->setItem(cell.row, cell.column, item);
        // Single cells are left out, since Qt warns about a span of one cell. A heading at column
        // 2 with 1 row and 3 columns covers columns 2 to 4.
        if (cell.rows > 1 || cell.columns > 1) table->setSpan(cell.row, cell.column, cell.rows, cell.columns);
    }
    // Measures the items, so it must follow the loop that sets their texts, fonts and spans.
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    // The table fills the width, and is as high as its rows: all in sight.
    // The band and the strike keep their texts' width.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Has to follow the call for the whole header, which sets the mode of every column and would
    // undo these two.
    for (const int column : {0, 1})
        table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // A hidden header still keeps its section sizes, so its length is the sum of the row heights.
    // Ten rows of 18 with a frame of 1 give 180 + 2 = 182.
    table->setFixedHeight(table->verticalHeader()->length() + 2 * table->frameWidth());
    return table;
}

namespace {

// What the plot shows of one choice: its points and the sentence under it.
struct Reliability {
    std::vector<chart::ReliabilityPoint> points;
    QString note;
};

// Puts the points of `shown` on `chart` in place of those it had, on its
// two axes, and its sentence under it.
void show_reliability(QChart& chart, QLabel& note, const Reliability& shown) {
    // series() returns a list of its own, so removing from the chart does not disturb the loop.
    // The diagonal is a line series and stays; removeSeries hands ownership back, hence the
    // delete.
    for (QAbstractSeries* series : chart.series())
        if (qobject_cast<QScatterSeries*>(series)) {
            chart.removeSeries(series);
            delete series;
        }
    const QList<QAbstractAxis*> axes = chart.axes();
    for (const chart::ReliabilityPoint& point : shown.points) {
        // One series for each point, because a label format belongs to a whole series and each
        // point has to show its own count.
        auto* dot = new QScatterSeries;
        dot->append(point.said, point.happened);
        dot->setMarkerSize(7);
        dot->setColor(put_colour());
        dot->setPointLabelsFormat(QString::number(point.count) + chart::kCountUnit);
        dot->setPointLabelsFont(windowkit::font_of(kIngredientFont));
        dot->setPointLabelsVisible(true);
        chart.addSeries(dot);
        // An axis can be attached only once the series is in the chart. Without it the dot would
        // not follow the 0 to 100 scale.
        for (QAbstractAxis* axis : axes) dot->attachAxis(axis);
    }
    note.setText(shown.note);
}

}  // namespace

QWidget* reliability_widget(const chart::ChartData& data) {
    auto* chart = new QChart;
    style_chart(*chart);
    chart->legend()->hide();
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    for (QValueAxis* axis : {x, y}) {
        // The same fixed range on both axes makes the diagonal run from corner to corner. Six
        // ticks over 0 to 100 fall at 0, 20, 40, 60, 80 and 100.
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
    auto* view = new QChartView(chart);
    view->setObjectName("reliabilityView");
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setMinimumHeight(200);

    auto* note = new QLabel;
    note->setObjectName("reliabilityNote");
    note->setFont(windowkit::font_of(kIngredientFont));
    note->setWordWrap(true);

    // The contract months' SQ days first, the weekly ones to choose.
    auto* choice = new QComboBox;
    choice->setObjectName("reliabilityChoice");
    choice->setFont(windowkit::font_of(kSmallFont));
    std::array<Reliability, chart::kReliabilityChoices.size()> shown;
    // The index serves as the Horizons value, the place in `shown` and the row of the choice, so
    // the enumerators and kReliabilityChoices must keep the same order.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto horizons = static_cast<oddstrack::Horizons>(i);
        shown[i] = {chart::reliability_points(data, horizons), qs(chart::reliability_note(data, horizons))};
        choice->addItem(qs(chart::kReliabilityChoices[i]));
    }
    // Called directly, because the box selected its first row when that was added, before the
    // connection below existed.
    show_reliability(*chart, *note, shown[0]);
    // The handler copies `shown`, which ends with this function. With the chart as context the
    // connection ends when the chart does.
    QObject::connect(choice, &QComboBox::currentIndexChanged, chart, [chart, note, shown](int index) {
        show_reliability(*chart, *note, shown[static_cast<std::size_t>(index)]);
    });

    auto* box = new QWidget;
    // show_chart_data finds the old plot by this name and deletes the choice, view and sentence
    // with it.
    box->setObjectName("reliability");
    box->setFixedWidth(300);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(choice, 0, Qt::AlignLeft);
    layout->addWidget(view, 1);
    layout->addWidget(note);
    return box;
}

}  // namespace chartwindow
