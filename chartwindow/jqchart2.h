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
// exported, "riskTable" (QTableWidget), "riskNote" (QLabel) and
// "reliabilityChoice" (QComboBox).
#pragma once

#include <QString>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <memory>

#include "appsupport/day_clock.h"
#include "chart/chart_data.h"
#include "windowkit/windowkit.h"

namespace chartwindow {

extern const char* const kCaption;
// Shown when the PNG file cannot be written.
extern const char* const kExportFailedMessage;

// The window over `data`, not shown yet. In either pane the wheel and the
// + and - keys zoom the time axis, a drag and the arrow keys pan, and Home
// returns to the opening view; Ctrl+S or the export button saves a PNG.
std::unique_ptr<QWidget> build_chart_window(const chart::ChartData& data,
                                            windowkit::ShowMessage show_message);

// Shows `data` in the chart window in place of what it showed, in the panes
// as they open, with the read-out of the newest candle.
void show_chart_data(QWidget& chart_window, const chart::ChartData& data);

// Writes the two panes as they stand to the PNG file `path`; false when it
// cannot be written.
bool export_png(QWidget& chart_window, const QString& path);

// The window over the chart model from `working_folder` on the date of
// `clock`, not shown yet, that follows the day and the data from then on: at
// a new date the SQ markers move to the new contract months, and once the
// files the model is read from have changed it shows the model of the new
// files. A failed load raises its exception.
std::unique_ptr<QWidget> open_chart(const std::filesystem::path& working_folder,
                                    const appsupport::Clock& clock,
                                    const windowkit::ShowMessage& show_message);

// The whole program once the application object exists: open_chart, then
// the window until it is closed. A failed load prints its one-line message on
// standard error, shows it and returns 1 without ever showing the window.
int run_chart(const std::filesystem::path& working_folder, const appsupport::Clock& clock,
              const windowkit::ShowMessage& show_message);

}  // namespace chartwindow
