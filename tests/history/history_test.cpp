/*
 * Checks, on small hand-made calendars, how days are looked up and how daily bars are grouped into
 * dated periods. The lookup test runs holds_day and days_through over one ascending list. The
 * others hand securities to build_periods and read back the period count, the 300-slot date index,
 * the records by security and slot, and the volume flags. The first security sets the periods and
 * their dates, so the other's bars are matched to its weeks.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "history/daily_bars.h"
#include "history/periods.h"

namespace {

using namespace history;
using namespace std::chrono;

DailyBar bar(year_month_day date, float open, float high, float low, float close, double volume) {
    return {date, open, high, low, close, volume};
}

// Equal prices and no volume, for the tests in which the date alone matters.
DailyBar day_of(year_month_day date) { return bar(date, 1, 1, 1, 1, 0); }

TEST(DailyBars, FindsADayAndTheDaysThroughIt) {
    const std::vector<DailyBar> days = {day_of(2024y / 1 / 4), day_of(2024y / 1 / 5), day_of(2024y / 1 / 9)};
    struct Case {
        year_month_day date;
        bool held;
        std::ptrdiff_t through;  // the days on or before the date
    };
    // The 6th falls in the gap between the 5th and the 9th: it is not held, yet two days lie on or
    // before it, so the iterator stands two past the start.
    for (const Case& c :
         {Case{2024y / 1 / 3, false, 0}, Case{2024y / 1 / 4, true, 1}, Case{2024y / 1 / 6, false, 2},
          Case{2024y / 1 / 9, true, 3}, Case{2024y / 1 / 10, false, 3}}) {
        SCOPED_TRACE(static_cast<unsigned>(c.date.day()));
        EXPECT_EQ(holds_day(days, c.date), c.held);
        EXPECT_EQ(days_through(days, c.date) - days.begin(), c.through);
    }
    EXPECT_FALSE(holds_day({}, 2024y / 1 / 4));
}

TEST(Periods, AWeekTakesItsFirstOpenExtremesLastCloseAndSummedVolume) {
    const std::vector<Security> securities = {
        {1001,
         {bar(2024y / 1 / 8, 10, 12, 9, 11, 100), bar(2024y / 1 / 10, 11, 15, 10, 14, 50),
          bar(2024y / 1 / 12, 14, 14, 8, 9, 0), bar(2024y / 1 / 16, 9, 10, 7, 8, 0)},
         {}},
        // A week older than the date index, and none in its first week.
        {1002, {bar(2024y / 1 / 3, 5, 5, 5, 5, 1), bar(2024y / 1 / 17, 20, 21, 19, 20, 5)}, {}},
    };
    const PeriodSeries series = build_periods(marketdata::kWeekly, securities);
    EXPECT_EQ(series.count, 2);
    ASSERT_EQ(series.dates.size(), std::size_t{300});
    EXPECT_EQ(series.dates[0], 240112);  // dated by its last trading day
    // The second security trades on the 17th of this week, but the date stays the 16th, the first
    // security's last day in it.
    EXPECT_EQ(series.dates[1], 240116);
    EXPECT_EQ(series.dates[2], 0);
    ASSERT_EQ(series.records.size(), std::size_t{2});
    const auto expect_record = [](const marketdata::PriceRecord& record,
                                  const marketdata::PriceRecord& expected) {
        EXPECT_EQ(record.open, expected.open);
        EXPECT_EQ(record.high, expected.high);
        EXPECT_EQ(record.low, expected.low);
        EXPECT_EQ(record.close, expected.close);
        EXPECT_EQ(record.volume, expected.volume);
    };
    // Open 10 comes from the 8th, high 15 from the 10th, low 8 and close 9 from the 12th; the
    // volume is 100 + 50 + 0.
    expect_record(series.records[0][0], {10, 15, 8, 9, 150, 0});
    expect_record(series.records[0][1], {9, 10, 7, 8, 0, 0});
    expect_record(series.records[1][0], {});  // no trading
    expect_record(series.records[1][1], {20, 21, 19, 20, 5, 0});
    expect_record(series.records[1][2], {});
    EXPECT_TRUE(series.volumes[0].with && series.volumes[0].without);
    // The week without trading has a zero record but does not count as a week without volume.
    EXPECT_TRUE(series.volumes[1].with && !series.volumes[1].without);
}

TEST(Periods, APeriodHoldingADayBefore1970IsLeftOutWithTheOlderOnes) {
    // Thursday 1 January 1970 to Monday the 5th; Wednesday 31 December 1969
    // was left out.
    const std::vector<Security> securities = {
        {1001, {day_of(1970y / 1 / 1), day_of(1970y / 1 / 2), day_of(1970y / 1 / 5)}, 1969y / 12 / 31}};
    struct Case {
        marketdata::PeriodKind kind;
        std::vector<std::int32_t> dates;
    };
    // The week of 1 January began on Monday 29 December and so holds the day left out; January
    // itself does not, and stays.
    for (const Case& c : {Case{marketdata::kDaily, {700101, 700102, 700105}},
                          Case{marketdata::kWeekly, {700105}}, Case{marketdata::kMonthly, {700105}}}) {
        SCOPED_TRACE(c.kind);
        const PeriodSeries series = build_periods(c.kind, securities);
        EXPECT_EQ(series.count, static_cast<int>(c.dates.size()));
        EXPECT_EQ(std::vector<std::int32_t>(series.dates.begin(), series.dates.begin() + series.count),
                  c.dates);
    }
}

TEST(Periods, TheIndexHoldsTheLatest300) {
    std::vector<Security> securities = {{1001, {}, {}}};
    // Calendar days, weekends included: the 301st from 1 January 2010 is 28 October, and 1 January
    // is the one that drops out.
    for (sys_days day{2010y / 1 / 1}; securities.front().days.size() < 301; day += days{1})
        securities.front().days.push_back(day_of(year_month_day{day}));
    const PeriodSeries series = build_periods(marketdata::kDaily, securities);
    EXPECT_EQ(series.count, 300);
    EXPECT_EQ(series.dates.front(), 100102);
    EXPECT_EQ(series.dates.back(), 101028);
}

}  // namespace
