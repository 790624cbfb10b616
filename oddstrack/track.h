// The track record of the odds: the history replayed evening by evening,
// each evening's odds as the text tool would have printed them had the
// history up to that day been imported, scored against what the index then
// did.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "history/daily_bars.h"

namespace oddstrack {

// The three columns scored, in the order printed.
enum Column { kEstimate, kModel, kHistory };
inline constexpr std::array<const char*, 3> kColumnNames = {"estimate", "model", "history"};

// The SQ days a forecast looks ahead to: the contract months' or the
// weekly ones.
enum Horizons { kMonthly, kWeekly };

// One strike against one SQ day as of one close, and whether a trading day
// after the close, up to and including the SQ day, reached the strike: its
// high for a call, its low for a put.
struct Forecast {
    std::chrono::year_month_day close_date;
    Horizons horizons = kMonthly;
    int sq = 0;  // 0 to 2: the current, the next and the following contract month; 0 to 3 of the weekly ones
    int band = 0;                                  // the panel's band order
    std::array<std::optional<double>, 3> chances;  // by Column
    bool touched = false;
    std::chrono::year_month_day sq_day{};  // judged through
    std::int64_t strike = 0;
    bool call = true;
};

// Replays `days` (one security's trading days, oldest first, as the
// importer merges them) on every `every`-th day from the first. Each
// evening's data folder is the importer's 300 days and weeks of the days up
// to that day; the SQ days and the trading days to them take a weekday
// without a day in `days` as a closure. Only SQ days on or before the last
// day are scored, each strike with every column that has a chance.
// `progress` is told the evenings done and their number now and then.
// Data the panel's start-up refuses raises its marketdata::DataError.
struct Replay {
    int every = 0;
    int evenings = 0;
    std::vector<Forecast> forecasts;
};
Replay replay(const std::vector<history::DailyBar>& days, int every,
              const std::function<void(int done, int total)>& progress = {});

// Forecasts in tenths of the chance from 0 to 1, the last holding 1.
struct Bucket {
    double mean_chance = 0;  // of the forecasts in it; 0 when empty
    double happened = 0;     // the share touched
    int count = 0;
};

struct ColumnScore {
    double mean_chance = 0, happened = 0;
    double brier = 0;  // the mean of (chance - outcome)^2
    std::array<Bucket, 10> buckets;
};

// Every column scored over the same forecasts: those where all three have a
// chance.
struct Scores {
    int forecasts = 0;
    std::array<ColumnScore, 3> columns;
};

// The contract months' SQ days and the weekly ones, each scored on its own.
struct TrackRecord {
    int evenings = 0;
    int every = 0;
    std::array<Scores, 2> scores;  // by Horizons
};
TrackRecord score(const Replay& replay);

// The scores as a table to read, and as one JSON object.
std::string render_text(const TrackRecord& record);
std::string render_json(const TrackRecord& record);

}  // namespace oddstrack
