// The option chart window: a view of a chart model computed elsewhere. The
// upper pane holds the daily candles with the band lines, the SQ markers and
// the expected-move cone from the latest close to them, its title the recent
// volatility; the lower one the weekly composite index and trend; a read-out
// line shows the candle under the pointer. Below the panes, the odds of
// reaching each band's strike before each SQ day, with a note on what they
// are.
//
// Named objects: "priceView" and "weeklyView" (QChartView), "readout"
// (QLabel), "exportButton" (QPushButton), "chartArea", the two panes as
// exported, "riskTable" (QTableWidget) and "riskNote" (QLabel).
#pragma once

#include <QString>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <memory>

#include "chart/chart_data.h"
#include "panel/window/frm225option.h"

namespace chartwindow {

extern const char* const kCaption;
// Shown when the PNG file cannot be written.
extern const char* const kExportFailedMessage;

// The window over `data`, not shown yet. In either pane the wheel and the
// + and - keys zoom the time axis, a drag and the arrow keys pan, and Home
// returns to the opening view; Ctrl+S or the export button saves a PNG.
std::unique_ptr<QWidget> build_chart_window(const chart::ChartData& data, window::ShowMessage show_message);

// Writes the two panes as they stand to the PNG file `path`; false when it
// cannot be written.
bool export_png(QWidget& chart_window, const QString& path);

// The whole program once the application object exists: the chart model
// from `working_folder`, then the window until it is closed. A failed load
// prints its one-line message on standard error, shows it and returns 1
// without ever showing the window.
int run_chart(const std::filesystem::path& working_folder, std::chrono::year_month_day today,
              const window::ShowMessage& show_message);

}  // namespace chartwindow
