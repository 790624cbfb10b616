// What the option panel's start-up sequence reads, once, for every view
// that starts from it: the panel, the odds, the chart, the text tool and the
// page. The steps are shared with the chart program.
#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <string>

#include "calendar/trading_calendar.h"
#include "marketdata/price_store.h"
#include "sqcalendar/sq_calendar.h"
#include "strikes/bands.h"

namespace startup {

// Loads the daily series of the Nikkei 225 average and the daily date index.
void load_daily_series(marketdata::PriceStore& store);

// The band texts of the close at the store's last index. A close too large
// for the arithmetic raises marketdata::DataError naming the price file.
strikes::BandTexts latest_close_bands(const marketdata::PriceStore& store);

// What the weekly series of the Nikkei 225 average gives: the composite
// index, the trend series and the trend mark chosen from it.
struct WeeklyIndicators {
    marketdata::Series composite_index;
    marketdata::Series trend;
    std::string trend_mark;
};

// Loads the weekly series over the daily one (the date index is not read
// again), split-adjusts it and computes the weekly indicators. Weekly data
// the trend cannot be computed from raises marketdata::DataError naming the
// price file.
WeeklyIndicators load_weekly_indicators(marketdata::PriceStore& store);

// What the start-up sequence reads, in its order: the data folder named by
// `driver` (and whether it is the bundled sample), the SQ days of the
// holiday list, the daily series with the bands of its latest close, then
// the weekly series over it with the weekly indicators. The panel, the odds
// and the chart all start from this one read.
struct StartupRead {
    bool sample_data = false;
    calendar::TradingCalendar calendar;  // of the holiday list, read once for every rule that asks
    std::array<std::chrono::year_month_day, 3> sq_days;  // of the contract months
    std::array<std::chrono::year_month_day, sqcalendar::kWeeklySqDays> weekly_sq_days;
    marketdata::PriceStore daily;  // the store as load_daily_series left it
    strikes::BandTexts bands;      // of the latest close
    WeeklyIndicators weekly;
};

// Reads it from `driver` in `working_folder` on `today`, leaving the weekly
// series, split-adjusted, in `store`. A failure raises an exception whose
// message is one line naming the file and what is wrong.
StartupRead read_startup(marketdata::PriceStore& store, const std::filesystem::path& working_folder,
                         std::chrono::year_month_day today);

}  // namespace startup
