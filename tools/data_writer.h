// Writer of the data folder's file formats: the price record files and the
// date indexes. The sample data and the test fixtures are made with it; the
// panel itself never writes.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace datawriter {

struct Record {
    float open = 0, high = 0, low = 0, close = 0;
    double volume = 0;
    std::int16_t split = 0;
};

// 26 bytes a record, little-endian, in the order given.
std::string encode_price_records(const std::vector<Record>& records);

// A date index item: the date as YYMMDD.
std::int32_t yymmdd(std::chrono::year_month_day date);

// One YYMMDD number a line.
std::string encode_date_index(const std::vector<std::int32_t>& yymmdd);

// Writes `bytes` to `path`, creating the folders on the way.
void write_file(const std::filesystem::path& path, std::string_view bytes);

// The Monday-to-Sunday week of a day, as a number that rises with time; the
// weekly records group the trading days by it. Days from 1970-01-01 on.
std::int64_t week_number(std::chrono::sys_days day);

// Path of a price record file below `data_folder`: d/1/d1004 and the like.
std::filesystem::path price_file(const std::filesystem::path& data_folder, char period_letter, int security_code);

}  // namespace datawriter
