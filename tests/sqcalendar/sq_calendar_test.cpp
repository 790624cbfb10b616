#include "sqcalendar/sq_calendar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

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
using testsupport::slashed;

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
}

TEST(ContractSqDays, WholeRuns) {
    for (const testsupport::SqRun& c : testsupport::sq_runs()) {
        const HolidayFolder data(c.holidays);
        const std::array<year_month_day, 3> days = contract_sq_days(data.prefix(), c.today);
        for (std::size_t i = 0; i < days.size(); ++i)
            EXPECT_EQ(slashed(days[i]), c.sq_dates[i]) << shown(c.today) << " line " << i;
    }
}

TEST(ContractSqDays, ThreeConsecutiveMonthsAheadOfEveryDay) {
    // 2/11 moves February's SQ in 2022; 1/10 moves January's in 2025.
    const HolidayFolder data("1/10\n2/11\n");
    for (sys_days d = sys_days{2021y / 12 / 1}; d <= sys_days{2025y / 3 / 31}; d += days{1}) {
        const year_month_day today{d};
        const std::array<year_month_day, 3> sq = contract_sq_days(data.prefix(), today);
        for (std::size_t i = 0; i < sq.size(); ++i) {
            const year_month_day second_friday = sq_day(sq[i].year(), sq[i].month());
            const bool listed = second_friday.month() / second_friday.day() == February / 11d ||
                                second_friday.month() / second_friday.day() == January / 10d;
            EXPECT_EQ(sys_days{sq[i]}, sys_days{second_friday} - days{listed ? 1 : 0}) << shown(today);
            if (i > 0) {
                EXPECT_EQ(sq[i - 1].year() / sq[i - 1].month() + months{1}, sq[i].year() / sq[i].month());
            }
        }
        EXPECT_GT(sys_days{sq[0]}, d) << shown(today);
        // The current contract month is this one or, once its SQ is reached, the next.
        EXPECT_LE(sq[0].year() / sq[0].month(), today.year() / today.month() + months{1}) << shown(today);
    }
}

// Published closures on a Friday and the weekly SQ days around them.
TEST(WeeklySqDays, FourFridaysAheadEachOnTheBusinessDayBefore) {
    struct Case {
        const char* holidays;
        year_month_day today;
        std::array<year_month_day, kWeeklySqDays> sq;
    };
    const Case cases[] = {
        // The Emperor's Birthday, Friday 2024/2/23.
        {"2/23\n", 2024y / 2 / 19, {2024y / 2 / 22, 2024y / 3 / 1, 2024y / 3 / 8, 2024y / 3 / 15}},
        {"2/23\n", 2024y / 2 / 21, {2024y / 2 / 22, 2024y / 3 / 1, 2024y / 3 / 8, 2024y / 3 / 15}},
        // On the moved SQ day itself the next one is the first.
        {"2/23\n", 2024y / 2 / 22, {2024y / 3 / 1, 2024y / 3 / 8, 2024y / 3 / 15, 2024y / 3 / 22}},
        // Culture Day, Friday 2023/11/3; the contract month's SQ 11/10 second.
        {"11/3\n", 2023y / 10 / 30, {2023y / 11 / 2, 2023y / 11 / 10, 2023y / 11 / 17, 2023y / 11 / 24}},
        // Closed from 12/31 to 1/3: Friday 2025/1/3 moves to Monday 2024/12/30;
        // from Friday 2024/12/27 itself, which is passed.
        {"12/31\n1/1\n1/2\n1/3\n",
         2024y / 12 / 27,
         {2024y / 12 / 30, 2025y / 1 / 10, 2025y / 1 / 17, 2025y / 1 / 24}},
        // Wednesday 5/3 to Friday 5/5 2023 closed: Thursday and Friday both,
        // from a Saturday.
        {"5/3\n5/4\n5/5\n", 2023y / 4 / 29, {2023y / 5 / 2, 2023y / 5 / 12, 2023y / 5 / 19, 2023y / 5 / 26}},
        // From a Friday and from the Saturday after it: the contract
        // month's SQ 3/8 first.
        {"", 2024y / 3 / 1, {2024y / 3 / 8, 2024y / 3 / 15, 2024y / 3 / 22, 2024y / 3 / 29}},
        {"", 2024y / 3 / 2, {2024y / 3 / 8, 2024y / 3 / 15, 2024y / 3 / 22, 2024y / 3 / 29}},
        {"", 2024y / 2 / 29, {2024y / 3 / 1, 2024y / 3 / 8, 2024y / 3 / 15, 2024y / 3 / 22}},
    };
    for (const Case& c : cases) {
        const TradingCalendar calendar = read_holidays(HolidayFolder(c.holidays).prefix());
        const std::array<year_month_day, kWeeklySqDays> sq = weekly_sq_days(calendar, c.today);
        EXPECT_EQ(sq, c.sq) << shown(c.today);
        // The contract month's SQ day, when it comes within the four, is one of them.
        const year_month_day month_sq = contract_sq_days(calendar, c.today)[0];
        if (month_sq <= sq.back()) {
            EXPECT_THAT(sq, testing::Contains(month_sq)) << shown(c.today);
        }
    }
    // From the close of Tuesday 2024/2/20 the trading days to each, 2/23 closed.
    const TradingCalendar calendar = read_holidays(HolidayFolder("2/23\n").prefix());
    EXPECT_EQ(trading_days(2024y / 2 / 20, weekly_sq_days(calendar, 2024y / 2 / 20), calendar),
              (std::array{2, 7, 12, 17}));
    EXPECT_THROW(weekly_sq_days(calendar, 2024y / 2 / 30), std::out_of_range);
    EXPECT_THROW(weekly_sq_days(calendar, 9999y / 1 / 1), std::out_of_range);
    EXPECT_THROW(weekly_sq_days(calendar, 0y / 12 / 31), std::out_of_range);
}

TEST(WeeklySqDays, FourIncreasingBusinessDaysAheadOfEveryDay) {
    // Closures falling on Fridays, on Thursdays and Fridays together and
    // across the new year in the years run.
    const HolidayFolder data("1/1\n1/2\n1/3\n2/11\n2/23\n4/29\n5/3\n5/4\n5/5\n8/11\n11/3\n11/23\n12/31\n");
    const TradingCalendar calendar = read_holidays(data.prefix());
    const auto friday_of = [](year_month_day day) {
        return sys_days{day} + (Friday - weekday{sys_days{day}});
    };
    for (sys_days d = sys_days{2023y / 5 / 29}; d <= sys_days{2026y / 12 / 31}; d += days{1}) {
        const year_month_day today{d};
        const std::array<year_month_day, kWeeklySqDays> sq = weekly_sq_days(calendar, today);
        EXPECT_GT(sys_days{sq[0]}, d) << shown(today);
        EXPECT_LE(friday_of(sq[0]), friday_of(today) + weeks{1}) << shown(today);
        for (std::size_t i = 0; i < sq.size(); ++i) {
            EXPECT_TRUE(is_business_day(calendar, sq[i])) << shown(today) << " #" << i;
            // Every day after it up to its Friday is closed.
            for (sys_days after = sys_days{sq[i]} + days{1}; after <= friday_of(sq[i]); after += days{1})
                EXPECT_FALSE(is_business_day(calendar, year_month_day{after})) << shown(today) << " #" << i;
            if (i > 0) {
                EXPECT_GT(sq[i], sq[i - 1]) << shown(today);
                EXPECT_EQ(friday_of(sq[i]), friday_of(sq[i - 1]) + weeks{1}) << shown(today);
            }
        }
    }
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
                    trading_days(2024y / 3 / 15, std::array{2024y / 3 / 22, 2024y / 3 / 22, 2024y / 3 / 22},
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
