// The option panel: its start-up sequence and its two button actions, all
// working on a plain panel state that the window and the text tool display.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "marketdata/price_store.h"
#include "panel/panel_state.h"

namespace panel {

inline constexpr Rgb kChartButtonBack{255, 157, 233};
inline constexpr Rgb kManualMarkBack{255, 255, 0};

// Shown when a typed price is too large for the arithmetic.
extern const char* const kTooLargeMessage;
// Shown when the chart program cannot be started.
extern const char* const kChartLaunchFailedMessage;
// The companion chart program, started by name.
extern const char* const kChartProgram;

// Runs the whole start-up sequence: reads `driver` in `working_folder`, the
// SQ countdowns from `today`, the daily close with its bands and strikes, the
// weekly composite index and trend. A failure raises an exception whose
// message is one line naming the file and what is wrong; nothing is shown.
PanelState run_startup(marketdata::PriceStore& store, const std::filesystem::path& working_folder,
                       std::chrono::year_month_day today);

// Writes the captions and tooltips of the three SQ countdown lines.
void SQCalc(PanelState& state, const std::string& data_folder, std::chrono::year_month_day today);

enum class RecalcResult { Done, TooLarge };

// The manual recalculation: the bands, strikes and widths from the price in
// `Text1`. When the price is too large for the arithmetic nothing changes
// and the result says so.
RecalcResult command1_click(PanelState& state);

// Today's local calendar date from the system clock. Only the executables
// call it; everything below them takes today as a parameter.
std::chrono::year_month_day local_today();

// A message made fit for one line: control characters become spaces.
std::string one_line(std::string_view message);

}  // namespace panel
