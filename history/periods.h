// The daily, weekly and monthly periods of a data folder made from the
// securities' trading days: the date index of each kind and the price
// records of every security.
#pragma once

#include <cstdint>
#include <vector>

#include "history/daily_bars.h"
#include "marketdata/data_format.h"

namespace history {

// Whether the periods written of a security have a volume: a period
// without one has a total of 0, its days having none in their file, or an
// empty or zero one.
struct VolumeSeen {
    bool with = false;
    bool without = false;
};

// The date index and the records of every security for one period kind.
//
// The first security's trading days are the calendar: its latest 300 days,
// weeks (Monday to Sunday) or calendar months make the date index, each
// period dated by its last trading day; with fewer periods the index ends in
// zeros and the records after the newest are empty. A period that would
// hold a day left out for being before 1970 is left out with the older ones.
// A week or a month takes the open of its first day, the highest high, the
// lowest low, the close of its last day and the summed volume. Days of
// another security in periods the index lacks are left out; periods in which
// it has no day are empty records.
struct PeriodSeries {
    std::vector<std::int32_t> dates;                            // YYMMDD, 300; 0 after the newest
    std::vector<std::vector<marketdata::PriceRecord>> records;  // per security, 300 each
    std::vector<VolumeSeen> volumes;                            // per security
    int count = 0;                                              // the dated periods
};
PeriodSeries build_periods(std::int16_t kind, const std::vector<Security>& securities);

}  // namespace history
