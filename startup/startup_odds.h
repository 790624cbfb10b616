// The odds of the panel's own strikes, from its start-up read: what the text
// tool's --risk and the chart show.
#pragma once

#include <array>
#include <chrono>
#include <filesystem>

#include "marketdata/price_store.h"
#include "odds/risk.h"
#include "startup/startup_read.h"

namespace startup {

// The panel's six strikes `bands` as the odds take them, each with its
// band's caption and side.
std::array<odds::Strike, 6> odds_strikes(const strikes::BandTexts& bands);

// The report from `read` and the weekly store it left, the trading days
// counted on the calendar it read.
odds::RiskReport startup_odds(const StartupRead& read, const marketdata::PriceStore& weekly);

// The option panel's start-up read, then the report. A failure raises an
// exception whose message is one line naming the file and what is wrong: the
// panel's own for what the panel reads, since the odds come after it.
odds::RiskReport load_risk_report(marketdata::PriceStore& store, const std::filesystem::path& working_folder,
                                  std::chrono::year_month_day today);

}  // namespace startup
