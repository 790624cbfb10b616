/*
 * Checks the replay of past evenings, the scoring of its forecasts and the command-line tool that
 * joins the two. A made-up price history is written as a CSV file and read back through the
 * importer, so the tests work on the same bars the tool reads. The replay tests compare chances
 * with a separately imported data folder, alter later prices, and recount outcomes from the bars.
 * Scoring is tested on hand-written forecasts, and the tool's output is then compared with the
 * same replay and score calls made in the test.
 */
#include "oddstrack/track.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "importer/folder_import.h"
#include "marketdata/data_writer.h"
#include "odds/risk.h"
#include "startup/startup_odds.h"
#include "tests/support/imported_folder.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace oddstrack;
using namespace std::chrono;
namespace fs = std::filesystem;

// The made-up history of the window tests, `count` weekdays from 2020-01-06,
// read as the importer reads it.
struct History {
    // Declared before csv because members are initialised in declaration order and csv is built
    // from folder.path.
    testsupport::TempFolder folder;
    fs::path csv = folder.path / "1004.csv";
    std::vector<history::DailyBar> days;

    explicit History(int count) {
        marketdata::write_file(csv, testsupport::price_history_csv(count));
        std::vector<std::string> notes;
        // One security is passed in, so front() is its entry; the importer's notes are not
        // checked.
        days = importer::read_securities({{1004, csv}}, false, notes).front().days;
    }
};

TEST(Replay, EachEveningIsWhatTheTextToolPrintsOnTheImportedHistory) {
    const History history(700);
    // The qualified name is needed: the variable being declared already hides the function of the
    // same name in its own initialiser.
    const Replay replay = oddstrack::replay(history.days, 50);
    EXPECT_EQ(replay.evenings, 14);  // days 0, 50, ..., 650
    // Both are multiples of 50, so the replay stops at them, and 600 still leaves 99 weekdays for
    // the furthest SQ day to fall in.
    for (const std::size_t evening : {std::size_t{350}, std::size_t{600}}) {
        // The folder option225-import writes from the days up to the evening,
        // with no closure: every weekday of the history has a row.
        const testsupport::TempFolder folder;
        // The evening is a zero-based index, so evening 350 needs 351 rows. The comparison relies
        // on a shorter history being a prefix of the longer one.
        marketdata::write_file(folder.path / "in.csv",
                               testsupport::price_history_csv(static_cast<int>(evening) + 1));
        marketdata::write_file(folder.path / "holidays", "");
        importer::import_data_folder({.folder = folder.path / "data",
                                      .securities = {{1004, folder.path / "in.csv"}},
                                      .holidays = folder.path / "holidays"});
        marketdata::PriceStore store;
        // The loader is given the parent of the data folder written above, and the evening's date
        // as the day to report on.
        const odds::RiskReport printed =
            startup::load_risk_report(store, folder.path, history.days[evening].date);

        // Counted because the loop below would pass without checking anything if no forecast
        // carried the evening's date.
        int compared = 0;
        for (const Forecast& forecast : replay.forecasts) {
            if (forecast.close_date != history.days[evening].date) continue;
            // The index in sq counts within its own list, weekly or monthly, so horizons must pick
            // the list first.
            const odds::SqOdds& sq = forecast.horizons == kWeekly
                                         ? printed.weekly[static_cast<std::size_t>(forecast.sq)]
                                         : printed.sq[static_cast<std::size_t>(forecast.sq)];
            const odds::StrikeOdds& odds = sq.strikes[static_cast<std::size_t>(forecast.band)];
            // Equality is exact, without a tolerance: the replay and the report must arrive at
            // identical numbers.
            EXPECT_EQ(forecast.chances[kEstimate], odds.estimate);
            EXPECT_EQ(forecast.chances[kModel], odds.touch);
            EXPECT_EQ(forecast.chances[kHistory], odds.history_touch);
            EXPECT_EQ(std::tie(forecast.sq_day, forecast.strike, forecast.call),
                      std::tie(sq.date, odds.strike, odds.call));
            ++compared;
        }
        // All three contract months' SQ days and the four weekly ones are
        // within the history.
        EXPECT_EQ(compared, 42) << evening;
    }
}

TEST(Replay, DaysAfterAnEveningChangeNothingThatEvening) {
    const History history(700);
    std::vector<history::DailyBar> changed = history.days;
    const year_month_day evening = changed[400].date;
    // Starts at 401 so that the bar of evening 400, which its own forecasts may use, stays as it
    // was. Scaling all four prices alike keeps each bar consistent, with its high still at or
    // above its low.
    for (std::size_t i = 401; i < changed.size(); ++i) {
        history::DailyBar& day = changed[i];
        day.open *= 1.25f;
        day.high *= 1.25f;
        day.low *= 1.25f;
        day.close *= 1.25f;
    }
    const Replay before = replay(history.days, 5), after = replay(changed, 5);
    // The loop below reads both lists with one index, so a difference in length has to stop the
    // test here.
    ASSERT_EQ(before.forecasts.size(), after.forecasts.size());
    int same = 0, differing = 0;
    for (std::size_t i = 0; i < before.forecasts.size(); ++i) {
        const Forecast &a = before.forecasts[i], &b = after.forecasts[i];
        ASSERT_EQ(a.close_date, b.close_date);
        if (a.close_date <= evening) {
            // Only the chances are compared. The outcome of an evening before the change may
            // rightly differ, since its window can reach into the altered days.
            EXPECT_EQ(a.chances, b.chances) << i;
            ++same;
        } else {
            differing += a.chances != b.chances;
        }
    }
    // Evenings 0, 5, ..., 400 are 81 in number; the bound keeps the equality check from passing on
    // a handful of forecasts.
    EXPECT_GT(same, 1000);
    EXPECT_GT(differing, 0);  // the change is there to be seen after the evening
    // Each forecast is dated by its evening: every fifth day from the first.
    for (const Forecast& forecast : before.forecasts) {
        const auto day =
            std::find_if(history.days.begin(), history.days.end(),
                         [&](const history::DailyBar& d) { return d.date == forecast.close_date; });
        // Without this stop a date missing from the history would pass the next check, as end()
        // lies 700 days from the start and 700 % 5 is 0.
        ASSERT_NE(day, history.days.end());
        EXPECT_EQ((day - history.days.begin()) % 5, 0)
            << sys_days{forecast.close_date}.time_since_epoch().count();
    }
}

// Each outcome is whether a day after the evening, up to and including the
// SQ day, reached the strike. The day after each SQ day swings 30 % either
// way, which a window one day too long would count.
TEST(Replay, AnOutcomeIsTheDaysUpToTheSqDay) {
    const History history(500);
    std::vector<history::DailyBar> days = history.days;
    for (std::size_t i = 1; i < days.size(); ++i) {
        const year_month_day before = days[i - 1].date;
        // A Friday dated 8 to 14 is the month's second, such as 2020-01-10, which makes Monday
        // 2020-01-13 a swing day. The loop starts at 1 because it looks one day back.
        if (weekday{sys_days{before}} == Friday && before.day() >= 8d && before.day() <= 14d) {
            days[i].high *= 1.3f;
            days[i].low *= 0.7f;
        }
    }
    const Replay replay = oddstrack::replay(days, 5);
    int touched = 0;
    for (const Forecast& forecast : replay.forecasts) {
        // Recounted straight from the altered bars: the evening itself is excluded, the SQ day
        // included, and a price equal to the strike counts as reached. A call looks at the highs,
        // a put at the lows.
        bool reached = false;
        for (const history::DailyBar& day : days)
            if (day.date > forecast.close_date && day.date <= forecast.sq_day)
                reached = reached || (forecast.call ? day.high >= static_cast<float>(forecast.strike)
                                                    : day.low <= static_cast<float>(forecast.strike));
        EXPECT_EQ(forecast.touched, reached) << sys_days{forecast.close_date}.time_since_epoch().count();
        touched += reached;
    }
    // Both outcomes must occur, or a replay that gave the same answer for every forecast could
    // pass.
    EXPECT_GT(touched, 0);
    EXPECT_LT(touched, static_cast<int>(replay.forecasts.size()));
}

TEST(Score, BrierScoreAndTenthsOverTheForecastsWithEveryColumn) {
    Replay replay{5, 2, {}};
    const auto forecast = [](double estimate, double model, std::optional<double> history, bool touched,
                             Horizons horizons = kMonthly) {
        return Forecast{2024y / 3 / 1, horizons, 0, 0, {estimate, model, history}, touched};
    };
    replay.forecasts = {forecast(0.05, 0.2, 0.1, false),          forecast(0.15, 0.4, 0.3, true),
                        forecast(0.95, 0.9, 0.9, false, kWeekly), forecast(0.12, 1.0, 0.0, true),
                        forecast(0.5, 0.5, std::nullopt, true),   forecast(0.3, 0.2, 0.4, true, kWeekly)};
    const TrackRecord record = score(replay);
    // The weekly SQ days are scored apart from the contract months'.
    const Scores& weekly = record.scores[kWeekly];
    EXPECT_EQ(weekly.forecasts, 2);
    // The Brier score is the mean squared gap between chance and outcome: 0.95 did not happen, a
    // gap of 0.95, and 0.3 did, a gap of 0.7.
    EXPECT_DOUBLE_EQ(weekly.columns[kEstimate].brier, (0.95 * 0.95 + 0.7 * 0.7) / 2);
    EXPECT_EQ(weekly.columns[kEstimate].buckets[9].count, 1);
    EXPECT_EQ(weekly.columns[kHistory].buckets[4].happened, 1);
    const Scores& monthly = record.scores[kMonthly];
    // The forecast without a history chance is dropped from the other columns too, so all three
    // are scored on the same forecasts.
    EXPECT_EQ(monthly.forecasts, 3);  // the last has no history
    const ColumnScore& estimate = monthly.columns[kEstimate];
    EXPECT_DOUBLE_EQ(estimate.mean_chance, (0.05 + 0.15 + 0.12) / 3);
    EXPECT_DOUBLE_EQ(estimate.happened, 2.0 / 3);
    EXPECT_DOUBLE_EQ(estimate.brier, (0.05 * 0.05 + 0.85 * 0.85 + 0.88 * 0.88) / 3);
    EXPECT_EQ(estimate.buckets[0].count, 1);
    EXPECT_EQ(estimate.buckets[1].count, 2);
    EXPECT_DOUBLE_EQ(estimate.buckets[1].mean_chance, (0.15 + 0.12) / 2);
    // A bucket's happened is a share, not a count: 0.15 and 0.12 both came true, and 2 of 2 is 1.
    EXPECT_EQ(estimate.buckets[1].happened, 1);
    // A chance of 1 is in the last tenth.
    EXPECT_EQ(monthly.columns[kModel].buckets[9].count, 1);
    EXPECT_EQ(monthly.columns[kModel].buckets[9].happened, 1);
    EXPECT_EQ(monthly.columns[kHistory].buckets[0].count, 1);  // 0.1 is in the second tenth
    // The gaps are 0.1 for the miss at 0.1, then 0.7 and 1 for the hits at 0.3 and 0.0.
    EXPECT_DOUBLE_EQ(monthly.columns[kHistory].brier, (0.01 + 0.49 + 1) / 3);
}

TEST(OddsTrackTool, PrintsTheScoresOfTheReplayAndChecksItsArguments) {
    const History history(400);
    testsupport::ProgramRun run =
        testsupport::run_program({.program = OPTION225_ODDS_TRACK,
                                  .arguments = {"--json", "--every", "3", history.csv.string()},
                                  .folder = history.folder.path});
    ASSERT_EQ(run.status, 0) << testsupport::ending(run) << run.err;
    EXPECT_EQ(run.out, render_json(score(replay(history.days, 3))));
    // Every third of 400 days is 134 evenings, 0 to 399. Progress goes to the error stream, which
    // leaves standard output as pure JSON.
    EXPECT_EQ(run.err, "\r再現 100 / 134 日\r再現 134 / 134 日\n");
    // The ordered type keeps the keys as printed; the plain json type would sort them and defeat
    // the order check below.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(run.out);
    EXPECT_EQ(json["columns"][0]["column"], "estimate");
    EXPECT_EQ(json["columns"][0]["buckets"].size(), 10u);
    // The weekly SQ days' scores follow the contract months' in the same shape.
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"evenings", "every", "forecasts", "columns", "weekly"}));
    EXPECT_EQ(json["weekly"]["columns"][2]["column"], "history");
    EXPECT_GT(json["weekly"]["forecasts"].get<int>(), 0);

    // This test writes no x.csv, yet the message is about --every, so the option is checked before
    // the file is read.
    run = testsupport::run_program({.program = OPTION225_ODDS_TRACK,
                                    .arguments = {"--every", "0", "x.csv"},
                                    .folder = history.folder.path});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "option225-odds-track: --every 0 is not a whole number from 1 to 999999 (usage: "
              "option225-odds-track [--every K] [--json] FILE.csv...)\n");
}

}  // namespace
