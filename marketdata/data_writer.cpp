/*
 * Turns price records and dates into file content held in memory, leaves the writing of such bytes
 * to a separate step, and works out week numbers and price file paths.
 */
#include "marketdata/data_writer.h"

#include <fstream>
#include <stdexcept>

namespace marketdata {

std::string encode_price_records(const std::vector<PriceRecord>& records) {
    std::string out;
    for (const PriceRecord& record : records) append_price_record(out, record);
    return out;
}

std::string encode_date_index(const std::vector<std::int32_t>& yymmdd) {
    std::string out;
    // Leading zeros are not kept: the date 000104 is held as 104 and its line reads "104".
    for (std::int32_t date : yymmdd) out += std::to_string(date) + "\n";
    return out;
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

std::int64_t week_number(std::chrono::sys_days day) {
    // Adding 3 makes the weeks start on Monday: Sunday 1970-01-04 is day 3 and gives 6 / 7 = 0,
    // Monday 1970-01-05 is day 4 and gives 7 / 7 = 1.
    return (day.time_since_epoch().count() + 3) / 7;  // 1970-01-01 was a Thursday
}

std::filesystem::path price_file(const std::filesystem::path& data_folder, PeriodKind period_kind,
                                 int security_code) {
    return data_folder / price_file_part(period_kind, security_code, '/');
}

}  // namespace marketdata
