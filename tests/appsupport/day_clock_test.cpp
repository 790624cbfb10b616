/*
 * Checks the day clock: the time left until local midnight, the local date, and the detection of a
 * jump of the wall clock against the steady clock. The first two depend on the process's time
 * zone, which InZone sets through TZ for one scope and puts back on leaving it. The jump test
 * passes plain durations and needs no zone.
 */
#include "appsupport/day_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "tests/support/test_clock.h"

namespace {

namespace chrono = std::chrono;
using namespace std::chrono_literals;

// Runs the test in the time zone `zone`, then puts the process's zone back.
class InZone {
public:
    // The old value is copied before setenv, which may invalidate the pointer that getenv
    // returned.
    explicit InZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // tzset makes the C library take up the restored value; without it the test's zone could stay
    // in force.
    ~InZone() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was not set at all, which the destructor restores by unsetting it rather than
    // by writing an empty value.
    std::optional<std::string> old_;
};

constexpr chrono::year_month_day day(int y, unsigned m, unsigned d) { return chrono::year{y} / m / d; }

struct MidnightCase {
    const char* zone;
    chrono::year_month_day date;
    chrono::milliseconds time_of_day;
    chrono::milliseconds left;
};

TEST(UntilLocalMidnight, CountsToTheNextLocalDateInTheZonesRules) {
    // In Berlin, 2026/3/29 has 23 hours and 2026/10/25 has 25, so at 00:30 there are 22:30 and
    // 24:30 left. Taking the time of day from 24 hours would give 23:30 for both.
    const MidnightCase cases[] = {
        {"Asia/Tokyo", day(2026, 12, 13), 23h + 59min + 58s + 800ms, 1200ms},
        {"Asia/Tokyo", day(2026, 12, 31), 12h, 12h},               // into the next year
        {"Asia/Tokyo", day(2026, 12, 14), 0ms, 24h},               // at midnight itself: the next one
        {"Europe/Berlin", day(2026, 3, 29), 30min, 22h + 30min},   // the day that loses an hour
        {"Europe/Berlin", day(2026, 10, 25), 30min, 24h + 30min},  // and the one that gains it
        {"UTC", day(2024, 2, 28), 23h, 1h},
    };
    for (const MidnightCase& c : cases) {
        const InZone zone(c.zone);
        const auto when = testsupport::local_time(c.date, c.time_of_day);
        EXPECT_EQ(appsupport::until_local_midnight(when), c.left)
            << c.zone << " " << static_cast<int>(c.date.year());
        EXPECT_EQ(appsupport::local_date(when), c.date);
        // Adding the wait must land on the next date. Going through sys_days carries over month
        // and year ends, as from 2024/2/28 to 2/29.
        EXPECT_EQ(appsupport::local_date(when + appsupport::until_local_midnight(when)),
                  chrono::year_month_day{chrono::sys_days{c.date} + chrono::days{1}});
    }
}

TEST(UntilLocalMidnight, RoundsUpToTheMillisecond) {
    const InZone zone("Asia/Tokyo");
    // One microsecond past 23:59:59.999 leaves 999 microseconds. Rounded down, the wait would be 0
    // ms and end while the old date still holds.
    const auto when = testsupport::local_time(day(2026, 12, 13), 23h + 59min + 59s + 999ms) + 1us;
    EXPECT_EQ(appsupport::until_local_midnight(when), 1ms);
    EXPECT_EQ(appsupport::local_date(when + 1ms), day(2026, 12, 14));
}

TEST(LocalDate, IsTheDateOfTheZone) {
    // One instant, three zones: 01:00 on the 14th in Tokyo, but 11:00 on the 13th in New York.
    const auto when = chrono::sys_days{day(2026, 12, 13)} + 16h;  // 16:00 UTC
    const std::pair<const char*, chrono::year_month_day> cases[] = {{"UTC", day(2026, 12, 13)},
                                                                    {"Asia/Tokyo", day(2026, 12, 14)},
                                                                    {"America/New_York", day(2026, 12, 13)}};
    for (const auto& [name, expected] : cases) {
        const InZone zone(name);
        EXPECT_EQ(appsupport::local_date(when), expected) << name;
    }
}

TEST(ClockJumped, WhenTheWallClockMovedASecondApartFromTheSteadyOne) {
    // The limit is a full second in either direction: 999 ms apart is no jump, 1 s ahead or behind
    // is one.
    const struct {
        chrono::system_clock::duration wall;
        chrono::steady_clock::duration steady;
        bool jumped;
    } cases[] = {
        {2s, 2s, false},      {2s + 999ms, 2s, false},  // less than a second apart
        {3s, 2s, true},       {1s, 2s, true},           // set back
        {8h, 2s, true},                                 // a night asleep: the steady clock stood still
        {-1h + 2s, 2s, true},                           // the clock set back an hour
    };
    for (const auto& c : cases)
        EXPECT_EQ(appsupport::clock_jumped(c.wall, c.steady), c.jumped)
            << chrono::duration_cast<chrono::milliseconds>(c.wall).count();
}

}  // namespace
