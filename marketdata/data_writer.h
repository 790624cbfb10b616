// Writer of the data folder's file formats: the price record files and the
// date indexes. The importer, the sample data and the test fixtures are made
// with it; the panel itself never writes.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/data_format.h"

namespace marketdata {

// The records, one after another.
std::string encode_price_records(const std::vector<PriceRecord>& records);

// One YYMMDD number a line.
std::string encode_date_index(const std::vector<std::int32_t>& yymmdd);

// Writes `bytes` to `path`, creating the folders on the way.
void write_file(const std::filesystem::path& path, std::string_view bytes);

// The Monday-to-Sunday week of a day, as a number that rises with time; the
// weekly records group the trading days by it. Days from 1970-01-01 on.
std::int64_t week_number(std::chrono::sys_days day);

// Path of a price record file below `data_folder`: d/1/d1004 and the like.
std::filesystem::path price_file(const std::filesystem::path& data_folder, PeriodKind period_kind,
                                 int security_code);

}  // namespace marketdata
