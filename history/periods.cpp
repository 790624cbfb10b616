#include "history/periods.h"

#include <algorithm>
#include <utility>

#include "marketdata/data_writer.h"
#include "marketdata/indexed_array.h"

namespace history {

namespace chrono = std::chrono;

namespace {

constexpr std::size_t kPeriodCount = marketdata::kRecordCount;

// The period a trading day belongs to: the day itself, its Monday-to-Sunday
// week or its calendar month, as a number that rises with time.
std::int64_t period_of(std::int16_t kind, chrono::year_month_day date) {
    const std::int64_t day = chrono::sys_days{date}.time_since_epoch().count();
    switch (kind) {
        case marketdata::kDaily: return day;
        case marketdata::kWeekly: return marketdata::week_number(chrono::sys_days{date});
        default:
            return std::int64_t{static_cast<int>(date.year())} * 12 + static_cast<unsigned>(date.month());
    }
}

// The first calendar day of the period that holds `date`.
chrono::sys_days period_start(std::int16_t kind, chrono::year_month_day date) {
    const chrono::sys_days day{date};
    switch (kind) {
        case marketdata::kDaily: return day;
        case marketdata::kWeekly: return day - (chrono::weekday{day} - chrono::Monday);
        default: return chrono::sys_days{date.year() / date.month() / 1};
    }
}

}  // namespace

PeriodSeries build_periods(std::int16_t kind, const std::vector<Security>& securities) {
    // The periods of the first security's days, each dated by its last day;
    // the latest 300 of them, met from the newest day back. A period that
    // holds a day skipped for being before 1970 would lack it: it is left
    // out with all older ones.
    std::vector<std::pair<std::int64_t, chrono::year_month_day>> periods;
    const Security& first = securities.front();
    for (auto day = first.days.rbegin(); day != first.days.rend(); ++day) {
        if (first.latest_before_1970 &&
            period_start(kind, day->date) <= chrono::sys_days{*first.latest_before_1970})
            break;
        const std::int64_t period = period_of(kind, day->date);
        if (!periods.empty() && periods.back().first == period) continue;
        if (periods.size() == kPeriodCount) break;
        periods.emplace_back(period, day->date);
    }
    std::reverse(periods.begin(), periods.end());

    PeriodSeries series{std::vector<std::int32_t>(kPeriodCount, 0), {}, {}, 0};
    series.count = static_cast<int>(periods.size());
    for (std::size_t slot = 0; slot < periods.size(); ++slot)
        series.dates[slot] = marketdata::yymmdd(periods[slot].second);
    for (const Security& security : securities) {
        std::vector<marketdata::PriceRecord> records(kPeriodCount);  // empty: open 0, no trading
        // Days and periods both rise with time: the days older than the date
        // index come first, and the slot of a day is never before that of
        // the day before.
        const auto indexed =
            std::partition_point(security.days.begin(), security.days.end(), [&](const DailyBar& day) {
                return periods.empty() || period_of(kind, day.date) < periods.front().first;
            });
        std::size_t slot = 0;
        for (auto next = indexed; next != security.days.end(); ++next) {
            const DailyBar& day = *next;
            const std::int64_t period = period_of(kind, day.date);
            while (slot < periods.size() && periods[slot].first < period) ++slot;
            if (slot == periods.size()) break;
            if (periods[slot].first != period) continue;  // a period the date index lacks
            marketdata::PriceRecord& record = records[slot];
            if (record.open == 0) {  // the period's first day; prices are above 0
                record = {day.open, day.high, day.low, day.close, day.volume, 0};
                continue;
            }
            record.high = std::max(record.high, day.high);
            record.low = std::min(record.low, day.low);
            record.close = day.close;
            record.volume += day.volume;
        }
        // Judged by the periods' totals: a week with volume on some of its
        // days has a volume. Periods without trading do not count.
        VolumeSeen volumes;
        for (const marketdata::PriceRecord& record : records)
            if (record.open != 0) (record.volume > 0 ? volumes.with : volumes.without) = true;
        series.records.push_back(std::move(records));
        series.volumes.push_back(volumes);
    }
    return series;
}

}  // namespace history
