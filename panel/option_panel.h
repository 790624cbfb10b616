// The option panel: its start-up sequence and its two button actions, all
// working on a plain panel state that the window and the text tool display.
#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <string>

#include "calendar/trading_calendar.h"
#include "marketdata/price_store.h"
#include "panel/panel_state.h"

namespace panel {

// Shown when a typed price is too large for the arithmetic.
extern const char* const kTooLargeMessage;
// Shown when the chart program cannot be started.
extern const char* const kChartLaunchFailedMessage;

// Runs the whole start-up sequence: the start-up read (startup::read_startup)
// from `driver` in `working_folder`, shown as the SQ countdowns from `today`,
// the daily close with its bands and strikes (and whether it is old data),
// the weekly composite index and trend. A failure raises an exception whose
// message is one line naming the file and what is wrong; nothing is shown.
PanelState run_startup(marketdata::PriceStore& store, const std::filesystem::path& working_folder,
                       std::chrono::year_month_day today);

// Writes the captions and tooltips of the three SQ countdown lines.
void SQCalc(PanelState& state, const std::string& data_folder, std::chrono::year_month_day today);

// A new day in a panel left open: the countdowns from `today` and the old
// data notice of the close. Nothing else changes, a typed price and its bands
// included.
void new_day(PanelState& state, const std::string& data_folder, std::chrono::year_month_day today);

enum class RecalcResult { Done, TooLarge };

// The manual recalculation: the bands, strikes and widths from the price in
// `Text1`. When the price is too large for the arithmetic nothing changes
// and the result says so.
RecalcResult command1_click(PanelState& state);

}  // namespace panel
