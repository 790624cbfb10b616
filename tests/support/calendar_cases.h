// What the calendar's tests and the panel's countdown tests share: a data
// folder holding a `holidays` file, dates as failure messages and the
// countdown tooltips show them, and whole runs of the SQ days with their
// countdown lines.
#pragma once

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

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

// "YYYY/MM/DD" as the countdown tooltips write it.
inline std::string slashed(std::chrono::year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d/%02u/%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// A whole run from the holiday list of the data folder and today: the SQ
// days of the three contract months (sqcalendar::contract_sq_days) and the
// captions of their countdown lines (panel::sq_countdowns).
struct SqRun {
    const char* holidays;
    std::chrono::year_month_day today;
    std::array<const char*, 3> captions;
    std::array<const char*, 3> sq_dates;
};

inline std::vector<SqRun> sq_runs() {
    using namespace std::chrono;
    return {
        {"",
         2024y / 3 / 5,
         {"当限SQまで残り      3日です。", "翌限月SQまで残り   38日です。", "翌々限月SQまで残り 66日です。"},
         {"2024/03/08", "2024/04/12", "2024/05/10"}},
        // the day before the SQ
        {"",
         2024y / 3 / 7,
         {"当限SQまで残り      1日です。", "翌限月SQまで残り   36日です。", "翌々限月SQまで残り 64日です。"},
         {"2024/03/08", "2024/04/12", "2024/05/10"}},
        // on the SQ day the current contract month is the next one
        {"",
         2024y / 3 / 8,
         {"当限SQまで残り     35日です。", "翌限月SQまで残り   63日です。", "翌々限月SQまで残り 98日です。"},
         {"2024/04/12", "2024/05/10", "2024/06/14"}},
        // a listed SQ day moves one day earlier
        {"2/11\n",
         2022y / 2 / 1,
         {"当限SQまで残り      9日です。", "翌限月SQまで残り   38日です。", "翌々限月SQまで残り 66日です。"},
         {"2022/02/10", "2022/03/11", "2022/04/08"}},
        // on the moved SQ day itself
        {"2/11\n",
         2022y / 2 / 10,
         {"当限SQまで残り     29日です。", "翌限月SQまで残り   57日です。", "翌々限月SQまで残り 92日です。"},
         {"2022/03/11", "2022/04/08", "2022/05/13"}},
        // year end after the SQ: the list is re-dated into 2025 for January
        {"1/1\n1/10\n",
         2024y / 12 / 20,
         {"当限SQまで残り     20日です。", "翌限月SQまで残り   56日です。", "翌々限月SQまで残り 84日です。"},
         {"2025/01/09", "2025/02/14", "2025/03/14"}},
        // re-dated on the step into January of the third line
        {"1/10\n",
         2024y / 11 / 1,
         {"当限SQまで残り      7日です。", "翌限月SQまで残り   42日です。", "翌々限月SQまで残り 69日です。"},
         {"2024/11/08", "2024/12/13", "2025/01/09"}},
        // ten days left is already two digits: five spaces
        {"",
         2024y / 6 / 4,
         {"当限SQまで残り     10日です。", "翌限月SQまで残り   38日です。", "翌々限月SQまで残り 66日です。"},
         {"2024/06/14", "2024/07/12", "2024/08/09"}},
        {"",
         2024y / 12 / 2,
         {"当限SQまで残り     11日です。", "翌限月SQまで残り   39日です。", "翌々限月SQまで残り 74日です。"},
         {"2024/12/13", "2025/01/10", "2025/02/14"}},
        // a one-digit count after the SQ has passed keeps five spaces
        {"",
         2025y / 7 / 31,
         {"当限SQまで残り     8日です。", "翌限月SQまで残り   43日です。", "翌々限月SQまで残り 71日です。"},
         {"2025/08/08", "2025/09/12", "2025/10/10"}},
        // the day before a moved SQ is not looked up again
        {"2/10,2/11",
         2022y / 2 / 1,
         {"当限SQまで残り      9日です。", "翌限月SQまで残り   38日です。", "翌々限月SQまで残り 66日です。"},
         {"2022/02/10", "2022/03/11", "2022/04/08"}},
    };
}

}  // namespace testsupport
