/*
 * Gives the charts a common look and a common time scale. Colours and fonts come from the design
 * constants, while msecs() turns a calendar date into a plottable number and date_time() turns
 * such a number into what a date axis takes as its range.
 */
#include "chartwindow/chart_style.h"

#include <QDate>
#include <QLegend>
#include <chrono>

#include "chart/chart_design.h"
#include "design/design.h"
#include "marketdata/data_format.h"
#include "windowkit/windowkit.h"

namespace chartwindow {

using windowkit::qcolour;

QColor window_back() { return qcolour(design::kWindowBack); }
QColor call_colour() { return qcolour(chart::kCallLine); }
QColor put_colour() { return qcolour(chart::kPutLine); }
QColor sq_colour() { return qcolour(chart::kSqLine); }

// Takes the start of the day in local time, as date_time() also yields local time: 20261211 comes
// back as 11 December, 00:00.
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
    chart.setTitleFont(windowkit::font_of(design::kHeadingFont));
    chart.legend()->setFont(windowkit::font_of(chart::kSmallFont));
    chart.legend()->setAlignment(Qt::AlignBottom);
}

// The chart takes ownership of the axis. Call this before attaching a series to it.
void add_axis(QChart& chart, QAbstractAxis* axis, Qt::Alignment side) {
    axis->setLabelsFont(windowkit::font_of(chart::kSmallFont));
    chart.addAxis(axis, side);
}

}  // namespace chartwindow
