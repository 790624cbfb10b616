#include "sqcalendar/sq_calendar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "marketdata/data_file.h"
#include "tests/support/calendar_cases.h"
#include "tests/support/error_message.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace std::chrono;
using namespace sqcalendar;
using namespace calendar;
using testsupport::HolidayFolder;
using testsupport::shown;

// "YYYY/MM/DD" as the countdown tooltips write it.
std::string slashed(year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d/%02u/%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

TEST(SqDay, WeekdayOfTheFirstGivesTheSecondFriday) {
    struct Case {
        year_month month;
        unsigned weekday_of_first;  // Sunday 1 to Saturday 7
        unsigned sq;
    };
    const Case cases[] = {
        {2024y / January, 2, 12},  {2024y / February, 5, 9}, {2024y / March, 6, 8},     {2024y / June, 7, 14},
        {2024y / December, 1, 13}, {2025y / January, 4, 10}, {2022y / February, 3, 11},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(weekday{sys_days{c.month / 1}}.c_encoding() + 1, c.weekday_of_first) << shown(c.month / 1);
        EXPECT_EQ(sq_day(c.month.year(), c.month.month()), c.month / day{c.sq}) << shown(c.month / 1);
    }
}

TEST(SqDay, EveryMonthHasItsSqOnAFridayBetweenThe8thAndThe14th) {
    for (year y = 2000y; y <= 2100y; ++y)
        for (month m = January;; ++m) {
            const year_month_day sq = sq_day(y, m);
            EXPECT_EQ(sq.year() / sq.month(), y / m);
            EXPECT_EQ(weekday{sys_days{sq}}, Friday) << shown(sq);
            EXPECT_GE(sq.day(), 8d) << shown(sq);
            EXPECT_LE(sq.day(), 14d) << shown(sq);
            if (m == December) break;
        }
}

TEST(HolidayList, MissingFileFailsNamingIt) {
    const testsupport::TempFolder empty;
    EXPECT_EQ(testsupport::error_message_of<marketdata::DataError>([&] { read_holidays(empty.prefix()); }),
              empty.prefix() + "holidays: ファイルが見つかりません");
    EXPECT_EQ(testsupport::error_message_of<marketdata::DataError>(
                  [&] { sq_countdowns(empty.prefix(), 2024y / 3 / 5); }),
              empty.prefix() + "holidays: ファイルが見つかりません");
}

struct RunCase {
    const char* holidays;
    year_month_day today;
    std::array<const char*, 3> captions;
    std::array<const char*, 3> sq_dates;
};

TEST(SqCountdowns, WholeRuns) {
    const RunCase cases[] = {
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
    for (const RunCase& c : cases) {
        const HolidayFolder data(c.holidays);
        const std::array<CountdownLine, 3> lines = sq_countdowns(data.prefix(), c.today);
        const std::array<year_month_day, 3> days = contract_sq_days(data.prefix(), c.today);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].caption, c.captions[i]) << shown(c.today) << " line " << i;
            EXPECT_EQ(lines[i].tooltip, std::string("SQ日は") + c.sq_dates[i] + "です。")
                << shown(c.today) << " line " << i;
            EXPECT_EQ(slashed(days[i]), c.sq_dates[i]) << shown(c.today) << " line " << i;
        }
    }
}

TEST(ContractSqDays, ThreeConsecutiveMonthsAheadOfEveryDay) {
    // 2/11 moves February's SQ in 2022; 1/10 moves January's in 2025.
    const HolidayFolder data("1/10\n2/11\n");
    for (sys_days d = sys_days{2021y / 12 / 1}; d <= sys_days{2025y / 3 / 31}; d += days{1}) {
        const year_month_day today{d};
        const std::array<year_month_day, 3> sq = contract_sq_days(data.prefix(), today);
        const std::array<CountdownLine, 3> lines = sq_countdowns(data.prefix(), today);
        for (std::size_t i = 0; i < sq.size(); ++i) {
            const year_month_day second_friday = sq_day(sq[i].year(), sq[i].month());
            const bool listed = second_friday.month() / second_friday.day() == February / 11d ||
                                second_friday.month() / second_friday.day() == January / 10d;
            EXPECT_EQ(sys_days{sq[i]}, sys_days{second_friday} - days{listed ? 1 : 0}) << shown(today);
            EXPECT_EQ(lines[i].tooltip, "SQ日は" + slashed(sq[i]) + "です。") << shown(today);
            if (i > 0) {
                EXPECT_EQ(sq[i - 1].year() / sq[i - 1].month() + months{1}, sq[i].year() / sq[i].month());
            }
        }
        EXPECT_GT(sys_days{sq[0]}, d) << shown(today);
        // The current contract month is this one or, once its SQ is reached, the next.
        EXPECT_LE(sq[0].year() / sq[0].month(), today.year() / today.month() + months{1}) << shown(today);
    }
}

TEST(SqCountdowns, HolidayListErrorsStopTheRun) {
    const HolidayFolder data("1/1,4/31");
    EXPECT_EQ(testsupport::error_message_of<marketdata::DataError>(
                  [&] { sq_countdowns(data.prefix(), 2024y / 3 / 5); }),
              data.path() + ": 2 番目の休日 \"4/31\" は 2024 年の日付になりません");
}

TEST(SqCountdowns, TodayMustBeAValidDate) {
    const HolidayFolder data("");
    EXPECT_THROW(sq_countdowns(data.prefix(), 2023y / 2 / 29), std::out_of_range);
}

TEST(TradingDays, WeekdaysAfterTheCloseUpToTheSqDayThatAreNoHolidays) {
    struct Case {
        year_month_day close;
        const char* holidays;
        std::array<year_month_day, 3> sq;
        std::array<int, 3> days;
    };
    const Case cases[] = {
        // From Friday the 15th: the weekend and Wednesday the 20th left out;
        // nothing up to the close itself or before it.
        {2024y / 3 / 15, "3/20\n", {2024y / 3 / 22, 2024y / 3 / 18, 2024y / 3 / 15}, {4, 1, 0}},
        {2024y / 3 / 15, "", {2024y / 3 / 22, 2024y / 3 / 16, 2024y / 3 / 1}, {5, 0, 0}},
        {2024y / 3 / 15,
         "3/16\n",
         {2024y / 3 / 22, 2024y / 3 / 22, 2024y / 3 / 22},
         {5, 5, 5}},  // on a Saturday
        {2024y / 3 / 19, "3/20\n", {2024y / 3 / 20, 2024y / 3 / 21, 2024y / 3 / 22}, {0, 1, 2}},
        // Into the new year: the list meets each day in its own year.
        {2024y / 12 / 27,
         "12/31\n1/1\n1/2\n1/3\n",
         {2024y / 12 / 31, 2025y / 1 / 3, 2025y / 1 / 10},
         {1, 1, 6}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trading_days(c.close, c.sq, read_holidays(HolidayFolder(c.holidays).prefix())), c.days)
            << c.holidays;
    EXPECT_THAT(testsupport::error_message_of([] {
                    const HolidayFolder folder("4/31\n");
                    trading_days(2024y / 3 / 15, {2024y / 3 / 22, 2024y / 3 / 22, 2024y / 3 / 22},
                                 read_holidays(folder.prefix()));
                }),
                testing::EndsWith("holidays: 1 番目の休日 \"4/31\" は 2024 年の日付になりません"));
}

}  // namespace

namespace {

// Old data by the exchange calendar: more than five trading days from the
// close to today, counting weekdays not in the list, the list dated into the
// year of each day (12/31 to 1/3 close across the new year).
TEST(OldClose, MoreThanFiveTradingDaysAfterTheCloseIsOld) {
    const HolidayFolder folder("1/1\n1/2\n1/3\n4/29\n5/3\n5/6\n12/31\n");
    const TradingCalendar holidays = read_holidays(folder.prefix());
    struct Case {
        year_month_day close, today;
        int trading_days;
    };
    const Case cases[] = {
        {2024y / June / 11d, 2024y / June / 11d, 0},  // the close is today's
        {2024y / June / 11d, 2024y / June / 10d, 0},  // a close after today
        {2024y / June / 7d, 2024y / June / 10d, 1},   // Friday to Monday
        {2024y / June / 7d, 2024y / June / 14d, 5},   // a week
        {2024y / June / 7d, 2024y / June / 16d, 5},   // a week and a weekend
        {2024y / June / 7d, 2024y / June / 17d, 6},   // one trading day more
        {2024y / April / 26d, 2024y / May / 7d, 4},   // 4/29, 5/3 and 5/6 closed
        {2024y / April / 26d, 2024y / May / 9d, 6},
        {2024y / December / 27d, 2025y / January / 7d, 3},  // 12/31 to 1/3 closed
        {2024y / June / 11d, 2024y / July / 11d, 22},       // a month
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.close) + " to " + shown(c.today));
        EXPECT_EQ(business_days_after(holidays, c.close, c.today), c.trading_days);
        EXPECT_EQ(is_old_close(c.close, c.today, holidays), c.trading_days > 5);
    }
}

}  // namespace
