#include "calendar/trading_calendar.h"

#include <gtest/gtest.h>

#include "calendar/date_fields.h"
#include "marketdata/data_writer.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace std::chrono;
using namespace calendar;

// "Y/M/D" for failure messages.
std::string shown(year_month_day date) {
    return std::to_string(static_cast<int>(date.year())) + "/" +
           std::to_string(static_cast<unsigned>(date.month())) + "/" +
           std::to_string(static_cast<unsigned>(date.day()));
}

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
    const testsupport::TempFolder folder;
    marketdata::write_file(folder.path / "holidays", "3/20\n");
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

}  // namespace
