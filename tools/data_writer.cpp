/*
 * Builds the contents and paths of the price data files and puts bytes on disk. The encoders and
 * price_file only return values; write_file alone touches the disk, so a caller encodes first and
 * then passes the result on with a path.
 */
#include "tools/data_writer.h"

#include "marketdata/price_store.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace datawriter {

namespace {

template <typename T>
void append_little_endian(std::string& out, T value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

}  // namespace

// Written field by field because the struct in memory has padding: 4 × 4 + 8 + 2 makes 26 bytes,
// fewer than sizeof(Record).
std::string encode_price_records(const std::vector<Record>& records) {
    std::string out;
    for (const Record& r : records) {
        append_little_endian(out, r.open);
        append_little_endian(out, r.high);
        append_little_endian(out, r.low);
        append_little_endian(out, r.close);
        append_little_endian(out, r.volume);
        append_little_endian(out, r.split);
    }
    return out;
}

std::int32_t yymmdd(std::chrono::year_month_day date) { return marketdata::date_number(date) % 1000000; }

std::string encode_date_index(const std::vector<std::int32_t>& yymmdd) {
    std::string out;
    for (std::int32_t date : yymmdd) out += std::to_string(date) + "\n";
    return out;
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
    // A bare file name has no parent, and there is then no folder to create.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

std::int64_t week_number(std::chrono::sys_days day) {
    // The 3 moves the change of number to Monday: Sunday 1970-01-04 is day 3 and gives 0, Monday
    // is day 4 and gives 1.
    return (day.time_since_epoch().count() + 3) / 7;  // 1970-01-01 was a Thursday
}

std::filesystem::path price_file(const std::filesystem::path& data_folder, char period_letter, int security_code) {
    int folder = security_code / 1000;
    // A round thousand belongs to the folder below: 1004 goes to folder 1, but 2000 also goes to
    // 1, and 1000 to 0.
    if (folder * 1000 == security_code) --folder;
    const std::string letter(1, period_letter);
    return data_folder / letter / std::to_string(folder).substr(0, 1) / (letter + std::to_string(security_code));
}

}  // namespace datawriter
