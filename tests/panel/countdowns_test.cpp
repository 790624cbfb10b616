/*
 * Checks the three lines that count down to the coming SQ days. Each line has a caption and a
 * tooltip naming its SQ day, worked out from today and the holiday list. The folder is passed as a
 * text prefix to which the file name is joined directly, and a missing or wrong list raises a
 * DataError instead of giving lines.
 */
#include "panel/countdowns.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "marketdata/data_file.h"
#include "sqcalendar/sq_calendar.h"
#include "tests/support/calendar_cases.h"
#include "tests/support/error_message.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace std::chrono;
using namespace panel;
using testsupport::HolidayFolder;
using testsupport::shown;
using testsupport::slashed;

TEST(SqCountdowns, WholeRuns) {
    for (const testsupport::SqRun& c : testsupport::sq_runs()) {
        const HolidayFolder data(c.holidays);
        const std::array<CountdownLine, 3> lines = sq_countdowns(data.prefix(), c.today);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].caption, c.captions[i]) << shown(c.today) << " line " << i;
            EXPECT_EQ(lines[i].tooltip, std::string("SQ日は") + c.sq_dates[i] + "です。")
                << shown(c.today) << " line " << i;
        }
    }
}

TEST(SqCountdowns, TooltipsNameTheSqDaysOfEveryDay) {
    // 2/11 moves February's SQ in 2022; 1/10 moves January's in 2025.
    const HolidayFolder data("1/10\n2/11\n");
    // Stepping by sys_days yields real dates only, 2024/02/29 included. The expected dates come
    // from contract_sq_days, so this shows that the two functions agree, and the fixed dates are
    // left to the test above.
    for (sys_days d = sys_days{2021y / 12 / 1}; d <= sys_days{2025y / 3 / 31}; d += days{1}) {
        const year_month_day today{d};
        const std::array<year_month_day, 3> sq = sqcalendar::contract_sq_days(data.prefix(), today);
        const std::array<CountdownLine, 3> lines = sq_countdowns(data.prefix(), today);
        for (std::size_t i = 0; i < sq.size(); ++i)
            EXPECT_EQ(lines[i].tooltip, "SQ日は" + slashed(sq[i]) + "です。") << shown(today);
    }
}

TEST(SqCountdowns, MissingHolidayListFailsNamingIt) {
    const testsupport::TempFolder empty;
    EXPECT_EQ(testsupport::error_message_of<marketdata::DataError>(
                  [&] { sq_countdowns(empty.prefix(), 2024y / 3 / 5); }),
              empty.prefix() + "holidays: ファイルが見つかりません");
}

TEST(SqCountdowns, HolidayListErrorsStopTheRun) {
    // The list holds no years, so 4/31 is judged in the year of today, and the message counts
    // entries from 1.
    const HolidayFolder data("1/1,4/31");
    EXPECT_EQ(testsupport::error_message_of<marketdata::DataError>(
                  [&] { sq_countdowns(data.prefix(), 2024y / 3 / 5); }),
              data.path() + ": 2 番目の休日 \"4/31\" は 2024 年の日付になりません");
}

TEST(SqCountdowns, TodayMustBeAValidDate) {
    const HolidayFolder data("");
    // 2023/02/29 can be built as a year_month_day without an error, so the function itself has to
    // reject it.
    EXPECT_THROW(sq_countdowns(data.prefix(), 2023y / 2 / 29), std::out_of_range);
}

}  // namespace
