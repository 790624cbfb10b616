// The chart window's odds: the table of every band's strike against each SQ
// day, and the estimate's reliability plot.
#pragma once

#include <QTableWidget>
#include <QWidget>

#include "chart/chart_data.h"

namespace chartwindow {

// The odds table as a table widget, all of it in sight.
QTableWidget* risk_table_widget(const chart::ChartData& data);

// The estimate's reliability plot: for each tenth of the chances with
// forecasts in it, the chance said against the share that happened, with
// its count; the diagonal is where the two agree. The sentence under it
// says so. A choice above it ("reliabilityChoice") shows the contract
// months' SQ days, at first, or the weekly ones.
QWidget* reliability_widget(const chart::ChartData& data);

}  // namespace chartwindow
