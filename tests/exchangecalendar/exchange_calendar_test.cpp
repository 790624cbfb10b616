#include "exchangecalendar/exchange_calendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "tests/support/error_message.h"

namespace {

using namespace exchangecalendar;
using namespace std::chrono;

// "M/D" as the exchange's published lists write it.
std::string month_day(year_month_day date) {
    return std::to_string(static_cast<unsigned>(date.month())) + "/" +
           std::to_string(static_cast<unsigned>(date.day()));
}

TEST(ExchangeCalendar, GivesThePublishedWeekdayClosures) {
    struct Case {
        year y;
        const char* closures;
    };
    const Case cases[] = {
        {2025y, "1/1 1/2 1/3 1/13 2/11 2/24 3/20 4/29 5/5 5/6 7/21 8/11 9/15 9/23 10/13 11/3 11/24 12/31"},
        {2026y,
         "1/1 1/2 1/12 2/11 2/23 3/20 4/29 5/4 5/5 5/6 7/20 8/11 9/21 9/22 9/23 10/12 11/3 11/23 12/31"},
        // 2024: a leap year, New Year closures on weekdays, moved Monday holidays.
        {2024y, "1/1 1/2 1/3 1/8 2/12 2/23 3/20 4/29 5/3 5/6 7/15 8/12 9/16 9/23 10/14 11/4 12/31"},
        // 2021: the holidays moved for the Olympic games.
        {2021y, "1/1 1/11 2/11 2/23 4/29 5/3 5/4 5/5 7/22 7/23 8/9 9/20 9/23 11/3 11/23 12/31"},
        // 2019: the enthronement days, a ten-day closure around May.
        {2019y,
         "1/1 1/2 1/3 1/14 2/11 3/21 4/29 4/30 5/1 5/2 5/3 5/6 7/15 8/12 9/16 9/23 10/14 10/22 11/4 12/31"},
    };
    for (const Case& c : cases) {
        std::string listed;
        for (const year_month_day day : exchange_closures(c.y)) {
            EXPECT_EQ(day.year(), c.y);
            listed += (listed.empty() ? "" : " ") + month_day(day);
        }
        EXPECT_EQ(listed, c.closures) << static_cast<int>(c.y);
    }
    EXPECT_EQ(holidays_file_text(2026y),
              "1/1\n1/2\n1/12\n2/11\n2/23\n3/20\n4/29\n5/4\n5/5\n5/6\n7/20\n8/11\n9/21\n9/22\n9/23\n10/"
              "12\n11/3\n11/23\n"
              "12/31\n");
}

// Every day of every year covered: a trading day is exactly a weekday that
// is not closed; the closures are weekdays in date order, few enough for the
// panel's 30 slots, and always hold the New Year days and 12/31 that fall on
// weekdays.
TEST(ExchangeCalendar, TradingDaysAreTheWeekdaysThatAreNotClosed) {
    for (year y = kFirstCalendarYear; y <= kLastCalendarYear; ++y) {
        SCOPED_TRACE(static_cast<int>(y));
        const std::vector<year_month_day> closed = exchange_closures(y);
        EXPECT_LE(closed.size(), 30u);
        EXPECT_TRUE(std::ranges::is_sorted(closed, {}, [](year_month_day d) { return sys_days{d}; }));
        for (sys_days day{y / January / 1}; day <= sys_days{y / December / 31}; day += days{1}) {
            const bool on_weekday = weekday{day} != Saturday && weekday{day} != Sunday;
            const bool listed = std::ranges::find(closed, year_month_day{day}) != closed.end();
            EXPECT_EQ(is_trading_day(day), on_weekday && !listed) << month_day(year_month_day{day});
            EXPECT_TRUE(!listed || on_weekday) << month_day(year_month_day{day});
            const year_month_day date{day};
            const bool exchange_closure =
                date.month() == January ? date.day() <= 3d : date.month() == December && date.day() == 31d;
            if (exchange_closure && on_weekday) {
                EXPECT_TRUE(listed) << month_day(date);
            }
        }
    }
}

TEST(ExchangeCalendar, YearsOutsideTheRulesAreRefused) {
    for (const year y : {2006y, 2100y})
        EXPECT_EQ(testsupport::error_message_of<std::out_of_range>([&] { exchange_closures(y); }),
                  "the exchange calendar covers the years 2007 to 2099, not " +
                      std::to_string(static_cast<int>(y)));
    EXPECT_THROW(is_trading_day(sys_days{2006y / December / 29}), std::out_of_range);
    EXPECT_TRUE(is_trading_day(sys_days{2099y / December / 30}));
}

}  // namespace
