/*
 * Runs the start-up sequence on one PriceStore that is reused for both periods. read_startup fills
 * in the data folder, takes the SQ days from the holiday list, loads the daily series and its
 * bands, copies the store, and lets load_weekly_indicators overwrite it. The order matters, since
 * each step reads what an earlier one left in the store.
 */
#include "startup/startup_read.h"

#include "composite/composite_index.h"
#include "marketdata/sample_data.h"
#include "numbers/numeric.h"
#include "series/trend.h"
#include "sqcalendar/sq_calendar.h"

namespace startup {

using marketdata::PriceStore;
using numbers::format_pattern;

void load_daily_series(PriceStore& store) {
    // The period is set before the date index is read, and the code before the prices are loaded,
    // because both loaders take them from the store.
    store.period_kind = marketdata::kDaily;
    marketdata::read_date_index(store);
    store.security_code = marketdata::kNikkei225Code;
    marketdata::load_price_series(store);
}

strikes::BandTexts latest_close_bands(const PriceStore& store) {
    const int last = marketdata::to_index(store.last_index);
    const float close = store.close[last];
    try {
        return strikes::band_texts(close);
    } catch (const numbers::ArithmeticError&) {
        // The store still holds the daily period and code here, so the message names the daily
        // price file.
        marketdata::fail(marketdata::price_file_path(store), "レコード " + std::to_string(last) + " の終値 " +
                                                                 format_pattern(close, "####0") +
                                                                 " は大きすぎて計算できません");
    }
}

WeeklyIndicators load_weekly_indicators(PriceStore& store) {
    // The weekly series loads over the daily one; the daily dates stay.
    store.period_kind = marketdata::kWeekly;
    store.security_code = marketdata::kNikkei225Code;
    marketdata::load_price_series(store);
    marketdata::adjust_series(store);

    WeeklyIndicators weekly;
    // Both indicators are computed after the split adjustment, so they see adjusted prices.
    composite::compute_composite_index(store, weekly.composite_index, store.last_index);
    // The trend has no error rule of its own: bad weekly data stops the start-up.
    const auto trend_failure = [&](const std::string& what) {
        marketdata::fail(marketdata::price_file_path(store), "週足トレンドを計算できません: " + what);
    };
    try {
        weekly.trend = series::weekly_trend(store);
        weekly.trend_mark = series::choose_trend_mark(weekly.trend, store.last_index);
    } catch (const marketdata::DataError& error) {
        trend_failure(error.what());
    } catch (const numbers::ArithmeticError&) {
        trend_failure("出来高の合計が 0 になるか、値が 32 ビット実数の範囲を超えます");
    }
    return weekly;
}

StartupRead read_startup(PriceStore& store, const std::filesystem::path& working_folder,
                         std::chrono::year_month_day today) {
    StartupRead read;
    // This comes first, as the sample test, the holidays and the price files all need
    // `data_folder`.
    marketdata::read_data_folder(store, working_folder);
    read.sample_data = marketdata::is_sample_data(store.data_folder);
    read.calendar = calendar::read_holidays(store.data_folder);
    read.sq_days = sqcalendar::contract_sq_days(read.calendar, today);
    read.weekly_sq_days = sqcalendar::weekly_sq_days(read.calendar, today);
    load_daily_series(store);
    // The bands must be taken before the weekly load replaces the daily closes.
    read.bands = latest_close_bands(store);
    // The weekly series loads over the daily one.
    read.daily = store;
    read.weekly = load_weekly_indicators(store);
    return read;
}

}  // namespace startup
