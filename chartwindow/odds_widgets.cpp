#include "chartwindow/odds_widgets.h"

#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>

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

}  // namespace chartwindow
