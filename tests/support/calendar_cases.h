// What the calendar's tests share: a data folder holding a `holidays` file,
// and dates as failure messages show them.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "marketdata/data_writer.h"
#include "tests/support/temp_folder.h"

namespace testsupport {

// A data folder whose `holidays` file holds `content`.
struct HolidayFolder {
    TempFolder folder;
    explicit HolidayFolder(std::string_view content) {
        marketdata::write_file(folder.path / "holidays", content);
    }
    std::string prefix() const { return folder.prefix(); }
    std::string path() const { return folder.prefix() + "holidays"; }
};

// "Y/M/D" for failure messages.
inline std::string shown(std::chrono::year_month_day date) {
    return std::to_string(static_cast<int>(date.year())) + "/" +
           std::to_string(static_cast<unsigned>(date.month())) + "/" +
           std::to_string(static_cast<unsigned>(date.day()));
}

}  // namespace testsupport
