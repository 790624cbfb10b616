/*
 * Builds two Qt charts from a computed chart::ChartData, one of daily prices and one of weekly
 * indicators. Each builder styles its chart, adds the axes, then adds each series before attaching
 * it, and sets the opening ranges last. Dates go through msecs(), so series, axes and labels share
 * one time scale. In the price chart, two label axes show texts at values of the main axes:
 * follow() listens to a main axis and show_labels() refills the label axis whenever that range
 * changes. The returned charts have no parent, so the caller takes ownership.
 */
#include "chartwindow/chart_panes.h"

#include <QAreaSeries>
#include <QCandlestickSeries>
#include <QCandlestickSet>
#include <QCategoryAxis>
#include <QDateTimeAxis>
#include <QHash>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <memory>
#include <vector>

#include "chart/chart_design.h"
#include "chartwindow/chart_style.h"
#include "strikes/bands.h"
#include "windowkit/windowkit.h"

namespace chartwindow {

namespace {

using windowkit::qcolour;
using windowkit::qs;

const QColor kRising = qcolour(chart::kRising);
const QColor kFalling = qcolour(chart::kFalling);
const QColor kComposite = qcolour(chart::kComposite);

// Nine ticks count both ends, so the range is cut into eight equal spans and the dates shown need
// not fall on month or week starts.
QDateTimeAxis* date_axis() {
    auto* axis = new QDateTimeAxis;
    axis->setFormat("yyyy/MM/dd");
    axis->setTickCount(9);
    return axis;
}

// The value is in the units of the axis being labelled: a price for the bands, milliseconds since
// the epoch for the SQ days.
struct AxisLabel {
    QString text;
    qreal value;
};

// Puts `axis` on the range with the labels inside it only: the axis would
// pile up the others at its ends.
void show_labels(QCategoryAxis& axis, std::vector<AxisLabel> labels, qreal min, qreal max) {
    // The old labels must go first, because a category axis ignores a text it already holds.
    // categoriesLabels() returns a copy, so removing inside the loop is harmless.
    for (const QString& label : axis.categoriesLabels()) axis.remove(label);
    axis.setRange(min, max);
    // The first category runs from this start value, so it has to lie below the first label
    // appended.
    axis.setStartValue(min);
    // The axis takes its labels in rising order of value.
    std::sort(labels.begin(), labels.end(),
              [](const AxisLabel& a, const AxisLabel& b) { return a.value < b.value; });
    // Both comparisons are strict, so a label exactly on an edge is left out. A band at 45448
    // shows on 38000 to 46000, goes when the view narrows to 39000 to 45000, and returns on
    // widening, since the caller's list stays complete.
    for (const AxisLabel& label : labels)
        if (min < label.value && label.value < max) axis.append(label.text, label.value);
}

// An axis of labels standing at values of another axis.
QCategoryAxis* label_axis() {
    auto* axis = new QCategoryAxis;
    // By default a category's text is centred between its limits; here it must stand at the value
    // itself.
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setGridLineVisible(false);
    return axis;
}

// Keeps a label axis on the range of the axis it labels through every zoom and pan.
void follow(QCategoryAxis* axis, QValueAxis* leader, const std::vector<AxisLabel>& labels) {
    // The labels are captured by copy because the caller's vector is gone by the time the user
    // zooms. Passing the axis as context ends the connection when the axis is destroyed.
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

// Call this only after the series has been added to the chart; before that the legend has no
// marker for it to hide.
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
        // Attaching works only once both the area and the axis belong to the chart, hence after
        // addSeries().
        area->attachAxis(time);
        area->attachAxis(price);
    }
}

}  // namespace

QChart* price_chart(const chart::ChartData& data, QLabel& readout) {
    auto* chart = new QChart;
    style_chart(*chart);
    if (!data.candles.empty()) chart->setTitle(qs(chart::price_title(data)));

    auto* time = date_axis();
    auto* price = new QValueAxis;
    price->setLabelFormat("%.0f");
    add_axis(*chart, time, Qt::AlignBottom);
    add_axis(*chart, price, Qt::AlignLeft);
    // These two axes also carry the band and SQ lines, not just texts. Their ranges must therefore
    // equal those of the price and time axes, or the lines would drift away from the candles.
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
    // The series owns the sets; the hash only uses their addresses as keys. The hover handler
    // shares the hash, which keeps it alive after this function returns.
    for (const chart::Candle& c : data.candles) {
        auto* set = new QCandlestickSet(c.open, c.high, c.low, c.close, msecs(c.date));
        candles->append(set);
        candle_of->insert(set, c);
    }
    // The signal also comes when the pointer leaves a candle, with `over` false; the text is then
    // left alone, so the last candle stays readable.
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
    // The model's bands and strikes::kBands are read with one index, so both must keep the same
    // order; the side found there picks the line's colour.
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
        // On a frame of 38000 to 46000, far_y is 32000, so the line runs from 6000 to 78000.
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
    // rangeChanged comes only when a range really changes, so the first labels are also set
    // directly, from the ranges the main axes now hold.
    show_labels(*band_axis, band_labels, price->min(), price->max());
    show_labels(*sq_axis, sq_labels, static_cast<qreal>(time->min().toMSecsSinceEpoch()),
                static_cast<qreal>(time->max().toMSecsSinceEpoch()));
    return chart;
}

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
        // A week without a value adds no point, so the line joins its neighbours instead of
        // dropping to zero.
        if (week.composite_index) composite->append(msecs(week.date), *week.composite_index);
        if (week.trend) trend->append(msecs(week.date), *week.trend);
    }
    for (QLineSeries* series : {composite, trend}) chart->addSeries(series);
    composite->attachAxis(time);
    composite->attachAxis(points);
    trend->attachAxis(time);
    trend->attachAxis(trend_axis);
    // Each scale takes its line's colour, which tells the reader which side belongs to which line.
    trend_axis->setLabelsColor(call_colour());
    points->setLabelsColor(kComposite);

    const chart::Frame frame = chart::weekly_frame(data);
    time->setRange(date_time(msecs(frame.left)), date_time(msecs(frame.right)));
    // With five ticks, this fixed range puts them at 0, 25, 50, 75 and 100.
    points->setRange(0, 100);
    trend_axis->setRange(frame.values.min, frame.values.max);
    trend_axis->setTickCount(frame.values.ticks);
    return chart;
}

}  // namespace chartwindow
