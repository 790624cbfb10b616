// A chart pane's view, which zooms and pans.
#pragma once

#include <QChart>
#include <QChartView>

namespace chartwindow {

// A view of `chart` named `name`, in which the wheel and the + and - keys
// zoom the time axis around the pointer or the centre, a drag with the left
// button and the arrow keys pan, and Home returns to the opening ranges.
QChartView* chart_view(QChart* chart, const char* name);

}  // namespace chartwindow
