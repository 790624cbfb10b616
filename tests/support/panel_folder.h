// A working folder as the option panel finds it: `driver` naming data/, and in
// data/ the daily date index, the daily and weekly price files of 1004 and
// `holidays`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "marketdata/data_writer.h"
#include "tests/support/temp_folder.h"

namespace testsupport {

struct PanelFolder {
    TempFolder folder;
    std::filesystem::path data = folder.path / "data";

    // The daily records take the dates up to `last_date` (YYMMDD), one a day;
    // the rest of the 300 dates are 0.
    PanelFolder(const std::vector<marketdata::PriceRecord>& daily,
                const std::vector<marketdata::PriceRecord>& weekly, std::int32_t last_date = 210114,
                const std::string& holidays = "1/1\n2/11\n") {
        marketdata::write_file(folder.path / "driver", "data/\n");
        std::vector<std::int32_t> dates(300, 0);
        for (std::size_t i = 0; i < daily.size() && i < 300; ++i)
            dates[i] = last_date - static_cast<std::int32_t>(daily.size() - 1 - i);
        marketdata::write_file(data / "date.day", marketdata::encode_date_index(dates));
        marketdata::write_file(marketdata::price_file(data, marketdata::kDaily, 1004),
                               marketdata::encode_price_records(daily));
        marketdata::write_file(marketdata::price_file(data, marketdata::kWeekly, 1004),
                               marketdata::encode_price_records(weekly));
        marketdata::write_file(data / "holidays", holidays);
    }
};

// A traded period with the high 10 above and the low 10 below its close.
inline marketdata::PriceRecord bar(float close, double volume = 1000) {
    return {close, close + 10, close - 10, close, volume, 0};
}

// Closes that rise faster every week.
inline std::vector<marketdata::PriceRecord> rising_weeks(int count) {
    std::vector<marketdata::PriceRecord> weeks;
    for (int i = 0; i < count; ++i) weeks.push_back(bar(20000.0f + 10.0f * static_cast<float>(i * i)));
    return weeks;
}

}  // namespace testsupport
