// The chart window's two panes: the daily candles with the band lines, the
// SQ markers and the expected-move cone, and the weekly composite index and
// trend.
#pragma once

#include <QChart>
#include <QLabel>

#include "chart/chart_data.h"

namespace chartwindow {

// The daily candles under the band lines and the SQ markers. The band
// texts stand on a price axis of their own at the right, the SQ dates on a
// date axis of their own at the top. The candle under the pointer is read
// out in `readout`.
QChart* price_chart(const chart::ChartData& data, QLabel& readout);

// The weekly composite index (0 to 100) and the trend series on its own axis.
QChart* weekly_chart(const chart::ChartData& data);

}  // namespace chartwindow
