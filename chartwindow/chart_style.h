// What the chart window's panes and plots share: their colours, their
// dates on the time axes and the look of a chart and its axes.
#pragma once

#include <QAbstractAxis>
#include <QChart>
#include <QColor>
#include <QDateTime>
#include <cstdint>

namespace chartwindow {

QColor window_back();
QColor call_colour();
QColor put_colour();
QColor sq_colour();

// Local midnight of a date number on the date axes.
qreal msecs(std::int32_t date);

QDateTime date_time(qreal msecs);

void style_chart(QChart& chart);

void add_axis(QChart& chart, QAbstractAxis* axis, Qt::Alignment side);

}  // namespace chartwindow
