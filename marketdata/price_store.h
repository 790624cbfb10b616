// The price series store: the series of one security and one period kind,
// read from the market-data application's data folder. One store lives for
// the whole run; loads and the split adjustment are its only writers.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/data_file.h"
#include "marketdata/data_format.h"
#include "marketdata/indexed_array.h"

namespace marketdata {

inline constexpr float kNikkei225Code = 1004;

struct PriceStore {
    std::string data_folder;  // a plain prefix of every data file path
    std::int16_t period_kind = 0;
    float security_code = 0;

    Series open, high, low, close;
    IndexedArray<double> volume;        // 1 where a period has none, for the figures to weigh
    IndexedArray<bool> volume_missing;  // the periods without volume in their file, to show as such
    IndexedArray<std::int16_t> split;
    Series adjusted_open, adjusted_high, adjusted_low, adjusted_close;

    Series yymmdd;
    IndexedArray<std::int32_t> date_number;  // YYYYMMDD

    float last_index = 0;         // the newest valid record
    float first_valid_index = 0;  // the first record with a close; 301 when none has one
};

// The data folder path as the first item of `driver` in `working_folder`
// gives it, in UTF-8: it may be written in UTF-8 or in Shift-JIS (CP932).
std::string driver_path(const std::filesystem::path& working_folder);

// Reads the data folder path of `driver` in `working_folder`; a relative
// path is taken from `working_folder`.
void read_data_folder(PriceStore& store, const std::filesystem::path& working_folder);

// Reads the 300 dates of the date index of the store's period kind.
void read_date_index(PriceStore& store);

// The same from the index's items as its file `path` holds them.
void set_date_index(PriceStore& store, const std::vector<std::string>& items, const std::string& path);

// The calendar date of record `i` of the store's date index. A date number
// that is no calendar date raises DataError naming the date index.
std::chrono::year_month_day calendar_date(const PriceStore& store, int i);

// Path of the price record file of the store's security code and period kind:
// with the folder /data/ the daily file of 1004 is /data/d/1/d1004.
std::string price_file_path(const PriceStore& store);

// Loads the price record file of the store's security code and period kind.
void load_price_series(PriceStore& store);

// The same from `content`, the bytes of that file.
void load_price_records(PriceStore& store, std::string_view content);

// Writes the split-adjusted open, high, low and close.
void adjust_series(PriceStore& store);

}  // namespace marketdata
