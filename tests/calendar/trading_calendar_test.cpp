#include "calendar/trading_calendar.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "calendar/date_fields.h"
#include "marketdata/data_file.h"
#include "tests/support/calendar_cases.h"
#include "tests/support/error_message.h"

namespace {

using namespace std::chrono;
using namespace calendar;
using testsupport::HolidayFolder;
using testsupport::shown;

TEST(DateFields, EachLayoutTakesItsOwnFields) {
    struct Case {
        const char* text;
        DateLayout layout;
        std::optional<year_month_day> date;  // in 2023 without a year field
    };
    const Case cases[] = {
        {"2024-03-08", {'-', true}, 2024y / 3 / 8},
        {"2024/3/8", {'/', true}, 2024y / 3 / 8},
        {"2024-3-8", {'/', true}, std::nullopt},  // the layout's separator only
        {"2024-03/08", {'-', true}, std::nullopt},
        {"24-03-08", {'-', true}, std::nullopt},  // four year digits
        {"02024-03-08", {'-', true}, std::nullopt},
        {"2024-003-08", {'-', true}, std::nullopt},
        {"2024-03-08-", {'-', true}, std::nullopt},  // the day is the rest of the text
        {"2024-03-8 ", {'-', true}, std::nullopt},
        {"2024-02-30", {'-', true}, 2024y / 2 / 30},  // numbers, not yet a date
        {"02/11", {'/', false}, 2023y / 2 / 11},
        {"2/11", {'/', false}, 2023y / 2 / 11},
        {"2/011", {'/', false}, std::nullopt},
        {"-2/11", {'/', false}, std::nullopt},
        {"+2/11", {'/', false}, std::nullopt},
        {"2 /11", {'/', false}, std::nullopt},
        {"2-11", {'/', false}, std::nullopt},
        {"", {'/', false}, std::nullopt},
        {"13/1", {'/', false}, 2023y / 13 / 1},
    };
    for (const Case& c : cases) {
        const std::optional<DateFields> fields = read_date_fields(c.text, c.layout);
        ASSERT_EQ(fields.has_value(), c.date.has_value()) << c.text;
        if (!fields) continue;
        const year in = c.layout.with_year ? year{fields->year} : 2023y;
        EXPECT_EQ(date_in_year(*fields, in), *c.date) << c.text;
        EXPECT_EQ(date_in_year(*fields, in).ok(), c.date->ok()) << c.text;
    }
}

// A week around the closure of Wednesday 2024/3/20 on each kind of
// calendar, with the same business days.
TEST(TradingCalendar, EverySourceGivesTheSameBusinessDays) {
    const HolidayFolder folder("3/20\n");
    TradingCalendar bars;
    for (const unsigned d : {14u, 15u, 18u, 19u, 21u, 22u}) bars.bar_days.push_back(2024y / 3 / d);
    const TradingCalendar sources[] = {read_holidays(folder.prefix()), {"", {}, {2024y / 3 / 20}, {}}, bars};
    for (const TradingCalendar& source : sources) {
        for (unsigned d = 14; d <= 25; ++d) {
            const year_month_day day = 2024y / 3 / d;
            const bool weekend = d == 16 || d == 17 || d == 23 || d == 24;
            EXPECT_EQ(is_business_day(source, day), !weekend && d != 20) << shown(day);
        }
        EXPECT_EQ(business_days_after(source, 2024y / 3 / 15, 2024y / 3 / 22), 4);
        EXPECT_EQ(business_days_after(source, 2024y / 3 / 22, 2024y / 3 / 15), 0);
        EXPECT_EQ(day_before_if_closed(source, 2024y / 3 / 20), 2024y / 3 / 19);
        EXPECT_EQ(day_before_if_closed(source, 2024y / 3 / 22), 2024y / 3 / 22);
        // A weekend day moves too, and the day before is not looked up.
        EXPECT_EQ(day_before_if_closed(source, 2024y / 3 / 17), 2024y / 3 / 16);
    }
    // Past the last bar every weekday is a business day again; before it,
    // one without a bar is closed.
    EXPECT_TRUE(is_business_day(bars, 2024y / 3 / 25));
    EXPECT_FALSE(is_business_day(bars, 2024y / 3 / 13));
    EXPECT_TRUE(is_business_day(TradingCalendar{}, 2024y / 3 / 20));
}

// The business day before walks back as far as the closure goes; the
// one-day move beside it stops after one day whatever that day is.
TEST(TradingCalendar, BusinessDayBeforeWalksBackUntilADayTrades) {
    struct Case {
        const char* holidays;
        year_month_day day, business_day_before, one_day_before;
    };
    const Case cases[] = {
        {"", 2024y / 2 / 23, 2024y / 2 / 23, 2024y / 2 / 23},          // a business day stays
        {"2/23\n", 2024y / 2 / 23, 2024y / 2 / 22, 2024y / 2 / 22},    // a Friday holiday
        {"", 2024y / 3 / 16, 2024y / 3 / 15, 2024y / 3 / 15},          // Saturday
        {"", 2024y / 3 / 17, 2024y / 3 / 15, 2024y / 3 / 16},          // Sunday: past the Saturday
        {"3/18\n", 2024y / 3 / 18, 2024y / 3 / 15, 2024y / 3 / 17},    // a Monday holiday: past the weekend
        {"5/3,5/4,5/5", 2023y / 5 / 5, 2023y / 5 / 2, 2023y / 5 / 4},  // Wednesday to Friday closed
        // Closed from 12/31 to 1/3: back across the new year, the list
        // dated into each year on the way.
        {"12/31\n1/1\n1/2\n1/3\n", 2025y / 1 / 3, 2024y / 12 / 30, 2025y / 1 / 2},
    };
    for (const Case& c : cases) {
        const TradingCalendar list = read_holidays(HolidayFolder(c.holidays).prefix());
        EXPECT_EQ(business_day_before_if_closed(list, c.day), c.business_day_before) << shown(c.day);
        EXPECT_EQ(day_before_if_closed(list, c.day), c.one_day_before) << shown(c.day);
    }
    // Before the first bar of a history no weekday trades.
    TradingCalendar bars;
    bars.bar_days = {2024y / 3 / 14, 2024y / 3 / 15, 2024y / 3 / 19};
    EXPECT_EQ(business_day_before_if_closed(bars, 2024y / 3 / 18), 2024y / 3 / 15);
    EXPECT_EQ(business_day_before_if_closed(bars, 2024y / 3 / 14), 2024y / 3 / 14);
    EXPECT_THROW(business_day_before_if_closed(bars, 2024y / 3 / 13), std::out_of_range);
}

TEST(HolidayList, ThirtyItemsLoadAndAThirtyFirstFailsWhileLoading) {
    std::string thirty;
    for (int d = 1; d <= 30; ++d) thirty += "1/" + std::to_string(d) + "\n";
    const HolidayFolder full(thirty);
    const TradingCalendar list = read_holidays(full.prefix());
    ASSERT_EQ(list.holidays.size(), 30u);
    EXPECT_EQ(list.holidays[0].text, "1/1");
    EXPECT_EQ(list.holidays[29].text, "1/30");
    EXPECT_EQ(find_holiday(list, 2024y / 1 / 30), 30);

    // Whatever follows the 31st item is never read.
    const HolidayFolder over(thirty + "12/31\n" + std::string(10000, '\0'));
    EXPECT_EQ(testsupport::error_message_of<marketdata::DataError>([&] { read_holidays(over.prefix()); }),
              over.path() + ": 休日が 30 個を超えています (31 番目の項目 \"12/31\")");
    const HolidayFolder binary(thirty + std::string(50, '\x1B'));
    EXPECT_EQ(testsupport::error_message_of<marketdata::DataError>([&] { read_holidays(binary.prefix()); }),
              binary.path() +
                  ": 休日が 30 個を超えています (31 番目の項目 "
                  "\"\\x1B\\x1B\\x1B\\x1B\\x1B\\x1B\\x1B\\x1B\\x1B\\x1B…\")");
}

TEST(HolidayList, FindComparesCalendarDatesInSlotOrder) {
    struct Case {
        const char* content;
        year_month_day date;
        std::optional<int> slot;
    };
    const Case cases[] = {
        {"\"02/11\"\n", 2022y / 2 / 11, 1},          // quoted, with leading zeros
        {"1/1,2/11\n", 2022y / 2 / 11, 2},           // plain
        {"1/1\r\n2/11\r\n", 2022y / 2 / 11, 2},      // CRLF line ends
        {"2/11,\"02/11\",2/11", 2022y / 2 / 11, 1},  // duplicates: the first slot
        {"1/1,2/11", 2022y / 2 / 12, std::nullopt},
        {"", 2022y / 2 / 11, std::nullopt},      // an empty file lists nothing
        {"2/11,4/31", 2022y / 2 / 11, 1},        // a bad item after the match is not examined
        {"2/29", 2024y / 2 / 29, 1},             // leap year
        {"1/1 \n 2/11\t\n", 2022y / 2 / 11, 2},  // blanks around items, as hand-edited
        {"\" 2/11 \"", 2022y / 2 / 11, 1},       // blanks inside the quotes
    };
    for (const Case& c : cases) {
        const HolidayFolder data(c.content);
        const TradingCalendar list = read_holidays(data.prefix());
        EXPECT_EQ(find_holiday(list, c.date), c.slot) << c.content;
    }
}

TEST(HolidayList, ItemsKeepTheTextAsWritten) {
    const HolidayFolder data("  1/1, \"02/11\"\r\n12/31\n");
    const TradingCalendar list = read_holidays(data.prefix());
    ASSERT_EQ(list.holidays.size(), 3u);
    EXPECT_EQ(list.holidays[0].text, "1/1");
    EXPECT_EQ(list.holidays[1].text, "02/11");
    EXPECT_EQ(list.holidays[2].text, "12/31");
}

TEST(HolidayList, InvalidItemsLoadButFailAtTheFindThatReachesThem) {
    struct Case {
        const char* content;
        year y;
        const char* what;
    };
    const Case cases[] = {
        {"4/31", 2024y, "1 番目の休日 \"4/31\" は 2024 年の日付になりません"},
        {"1/1\n\n2/11\n", 2024y, "2 番目の休日 \"\" は 2024 年の日付になりません"},  // blank line
        {"2/29", 2023y, "1 番目の休日 \"2/29\" は 2023 年の日付になりません"},
        {"建国記念の日", 2024y, "1 番目の休日 \"建国記念の日\" は 2024 年の日付になりません"},
        {"2-11", 2024y, "1 番目の休日 \"2-11\" は 2024 年の日付になりません"},
        {"13/1", 2024y, "1 番目の休日 \"13/1\" は 2024 年の日付になりません"},
        {"2/011", 2024y, "1 番目の休日 \"2/011\" は 2024 年の日付になりません"},
        {"-2/11", 2024y, "1 番目の休日 \"-2/11\" は 2024 年の日付になりません"},
        {"1/1\n\x89PNG\x1A\n", 2024y,
         "2 番目の休日 \"\\x89PNG\\x1A\" は 2024 年の日付になりません"},          // an image
        {"\"  \"", 2024y, "1 番目の休日 \"  \" は 2024 年の日付になりません"},    // blanks only
        {"2 /11", 2024y, "1 番目の休日 \"2 /11\" は 2024 年の日付になりません"},  // a blank inside
    };
    for (const Case& c : cases) {
        const HolidayFolder data(c.content);
        const TradingCalendar list = read_holidays(data.prefix());
        EXPECT_EQ(
            testsupport::error_message_of<marketdata::DataError>([&] { find_holiday(list, c.y / 12 / 31); }),
            data.path() + ": " + c.what);
    }
}

TEST(HolidayList, ItemsAreDatedIntoTheYearLookedUp) {
    const HolidayFolder data("12/31,1/1,2/29");
    const TradingCalendar list = read_holidays(data.prefix());
    EXPECT_EQ(find_holiday(list, 2024y / 2 / 29), 3);
    EXPECT_EQ(find_holiday(list, 2024y / 12 / 31), 1);
    EXPECT_EQ(find_holiday(list, 2025y / 12 / 31), 1);
    EXPECT_EQ(find_holiday(list, 2025y / 1 / 1), 2);
    EXPECT_EQ(
        testsupport::error_message_of<marketdata::DataError>([&] { find_holiday(list, 2025y / 2 / 28); }),
        data.path() + ": 3 番目の休日 \"2/29\" は 2025 年の日付になりません");
}

}  // namespace
