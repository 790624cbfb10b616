/*
 * Replays a price history evening by evening and scores the odds of each replayed close against
 * the bars that followed. replay() walks back from the newest replayed day; for each evening,
 * evening_odds() builds daily and weekly stores in memory from the days up to it, so no later
 * price enters the odds. The whole history serves only as the calendar and for judging whether a
 * strike was reached. score() turns the forecasts into mean chances, Brier scores and tenths, and
 * the two renderers print that record without scoring anything again.
 */
#include "oddstrack/track.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "history/periods.h"
#include "marketdata/data_format.h"
#include "marketdata/data_writer.h"
#include "marketdata/price_store.h"
#include "numbers/numeric.h"
#include "odds/risk.h"
#include "odds/risk_captions.h"
#include "sqcalendar/sq_calendar.h"
#include "startup/startup_odds.h"
#include "strikes/bands.h"
#include "text/utf8.h"

namespace oddstrack {

namespace {

namespace chrono = std::chrono;
using history::DailyBar;
using marketdata::PriceStore;

// Indexed by Column, like kColumnNames and the chances that replay() fills in. Captions, names and
// chances are matched by position alone, so a reordering must touch all of them together.
constexpr std::array<const char*, 3> kColumnCaptions = {odds::kEstimateCaption, odds::kModelTouchCaption,
                                                        odds::kHistoryTouchCaption};

// The store of one period kind as the panel loads it from the folder the
// importer would write for `security`.
void load_period(PriceStore& store, std::int16_t kind, const std::vector<history::Security>& security) {
    const history::PeriodSeries series = history::build_periods(kind, security);
    store.period_kind = kind;
    std::vector<std::string> items;
    for (const std::int32_t date : series.dates) items.push_back(std::to_string(date));
    marketdata::set_date_index(store, items, store.data_folder + marketdata::date_index_name(kind));
    // The records are encoded and loaded again rather than copied, so the odds work on what the
    // record format keeps of each price. front() is enough because replay() hands over a list of
    // exactly one security.
    marketdata::load_price_records(store, marketdata::encode_price_records(series.records.front()));
}

// The odds the text tool prints on the evening of `days.back()`, for SQ days
// counted on the calendar of `calendar`, the whole history, whose bars are
// `bar_calendar`'s.
odds::RiskReport evening_odds(std::vector<history::Security>& security, const std::vector<DailyBar>& calendar,
                              const calendar::TradingCalendar& bar_calendar, std::size_t evening) {
    PriceStore daily;
    daily.security_code = marketdata::kNikkei225Code;
    load_period(daily, marketdata::kDaily, security);
    // The copy carries over the security code; load_period() then replaces the period kind, the
    // date index and the records with the weekly ones.
    PriceStore weekly = daily;
    load_period(weekly, marketdata::kWeekly, security);
    // Only the weekly store is adjusted. The daily one goes into the strikes and the daily figures
    // as loaded.
    marketdata::adjust_series(weekly);

    // `evening` indexes the whole history, and the cut security is a prefix of it, so this is also
    // the date of the last bar in the stores.
    const chrono::year_month_day today = calendar[evening].date;
    // Pairs each SQ day with the number of bars after the evening up to it. With the evening at
    // index 10 and days_through() pointing at index 15, the count is 15 - 11 = 4, bars 11 to 14.
    // For an SQ day beyond the history the count stops at the last bar; replay() leaves such days
    // unscored. A template, because the contract months and the weekly days come in arrays of
    // different lengths.
    const auto horizons = [&]<std::size_t N>(const std::array<chrono::year_month_day, N>& sq_days) {
        std::array<odds::Horizon, N> result;
        for (std::size_t q = 0; q < N; ++q)
            result[q] = {sq_days[q],
                         static_cast<int>(history::days_through(calendar, sq_days[q]) -
                                          (calendar.begin() + static_cast<std::ptrdiff_t>(evening) + 1))};
        return result;
    };
    // One set of six strikes, taken from the evening's latest close, serves the contract months
    // and the weekly SQ days alike.
    const std::array<odds::Strike, 6> strikes = startup::odds_strikes(startup::latest_close_bands(daily));
    return odds::risk_report(odds::daily_figures(daily), weekly, strikes,
                             horizons(sqcalendar::contract_sq_days(bar_calendar, today)),
                             horizons(sqcalendar::weekly_sq_days(bar_calendar, today)));
}

}  // namespace

Replay replay(const std::vector<DailyBar>& days, int every,
              const std::function<void(int done, int total)>& progress) {
    Replay result;
    result.every = every;
    // Without days or with a step below 1 there is nothing to replay: the result has no evenings,
    // and score() leaves its figures at 0. This also keeps size() - 1 from wrapping and the
    // division by `step` from dividing by 0.
    if (days.empty() || every < 1) return result;
    const auto step = static_cast<std::size_t>(every);
    // With 12 days and every = 5 this is 11 / 5 + 1 = 3 evenings: indexes 0, 5 and 10. Day 11 is
    // not replayed but still helps to judge the earlier ones.
    const int total = static_cast<int>((days.size() - 1) / step + 1);
    // The evenings from the newest back, so that one copy of the days is
    // cut shorter each time.
    std::vector<history::Security> security = {{static_cast<int>(marketdata::kNikkei225Code), days, {}}};
    std::vector<Forecast> forecasts;
    // A replay of past years takes a weekday of the history without a bar
    // as a closure.
    calendar::TradingCalendar bar_calendar;
    // All days go in, also those after the evening being replayed, so an SQ day ahead is placed
    // with the closures that really followed.
    for (const DailyBar& day : days) bar_calendar.bar_days.push_back(day.date);
    // Starts at the largest multiple of `step` within the days, so the subtraction lands exactly
    // on 0. The loop has no condition because `evening` is unsigned: it can't fall below 0 and
    // would wrap instead. The break at the end of the body stops it.
    for (std::size_t evening = (days.size() - 1) / step * step;; evening -= step) {
        // Keeps bars 0 to `evening`. This relies on going backwards: a growing resize would append
        // empty bars instead of bringing the cut ones back.
        security.front().days.resize(evening + 1);
        const odds::RiskReport odds = evening_odds(security, days, bar_calendar, evening);
        const auto judge = [&](Horizons horizons, std::size_t q, const odds::SqOdds& sq) {
            // An SQ day after the last bar has no known outcome yet, and one without a trading day
            // after the close has nothing to judge. The date test also keeps `until` within
            // `days`.
            if (sq.date > days.back().date || sq.trading_days < 1) return;
            const auto after = days.begin() + static_cast<std::ptrdiff_t>(evening) + 1;
            const auto until = after + sq.trading_days;
            for (std::size_t b = 0; b < sq.strikes.size(); ++b) {
                const odds::StrikeOdds& strike = sq.strikes[b];
                const auto level = static_cast<double>(strike.strike);
                // Reaching the strike exactly counts. For a call at 40000, highs of 39800 and
                // 40000 give touched; for a put the lows are compared the other way round.
                const bool touched = std::any_of(after, until, [&](const DailyBar& day) {
                    return strike.call ? day.high >= level : day.low <= level;
                });
                // The chances stand in Column order. One that is missing is stored as it is;
                // score() decides what to do with it.
                forecasts.push_back({odds.close_date,
                                     horizons,
                                     static_cast<int>(q),
                                     static_cast<int>(b),
                                     {strike.estimate, strike.touch, strike.history_touch},
                                     touched,
                                     sq.date,
                                     strike.strike,
                                     strike.call});
            }
        };
        for (std::size_t q = 0; q < odds.sq.size(); ++q) judge(kMonthly, q, odds.sq[q]);
        for (std::size_t q = 0; q < odds.weekly.size(); ++q) judge(kWeekly, q, odds.weekly[q]);
        ++result.evenings;
        // Every hundredth evening and the last one: 250 evenings report at 100, 200 and 250. An
        // empty `progress` is skipped, since calling an empty std::function throws.
        if (progress && (result.evenings % 100 == 0 || result.evenings == total))
            progress(result.evenings, total);
        if (evening == 0) break;
    }
    // Oldest first, as the days; in the text tool's order within an evening.
    std::stable_sort(forecasts.begin(), forecasts.end(),
                     [](const Forecast& a, const Forecast& b) { return a.close_date < b.close_date; });
    result.forecasts = std::move(forecasts);
    return result;
}

// Adds up sums over the forecasts first and divides them by the counts in a second pass, so the
// mean fields hold sums until then.
TrackRecord score(const Replay& replay) {
    TrackRecord record;
    record.evenings = replay.evenings;
    record.every = replay.every;
    // Touched forecasts by Horizons, Column and tenth, kept here until the second pass turns them
    // into each bucket's share.
    std::array<std::array<std::array<double, 10>, 3>, 2> outcomes{};
    for (const Forecast& forecast : replay.forecasts) {
        // A forecast lacking one chance is dropped for all three columns. Otherwise the columns
        // would be averaged over different forecasts and their Brier scores could not be compared.
        if (!std::all_of(forecast.chances.begin(), forecast.chances.end(),
                         [](const auto& chance) { return chance.has_value(); }))
            continue;
        Scores& scores = record.scores[forecast.horizons];
        ++scores.forecasts;
        const double outcome = forecast.touched ? 1 : 0;
        for (std::size_t c = 0; c < scores.columns.size(); ++c) {
            const double chance = *forecast.chances[c];
            ColumnScore& column = scores.columns[c];
            column.mean_chance += chance;
            column.happened += outcome;
            // A chance of 0.7 adds 0.09 when the strike was touched and 0.49 when it was not.
            column.brier += (chance - outcome) * (chance - outcome);
            // 0.37 goes to tenth 3. A chance of exactly 1 would give 10, past the array, so the
            // clamp puts it into tenth 9.
            const auto tenth = static_cast<std::size_t>(std::clamp(static_cast<int>(chance * 10), 0, 9));
            column.buckets[tenth].mean_chance += chance;
            outcomes[forecast.horizons][c][tenth] += outcome;
            ++column.buckets[tenth].count;
        }
    }
    for (std::size_t h = 0; h < record.scores.size(); ++h) {
        Scores& scores = record.scores[h];
        // Leaves the zeros in place; dividing by n = 0 would give NaN.
        if (scores.forecasts == 0) continue;
        const auto n = static_cast<double>(scores.forecasts);
        for (std::size_t c = 0; c < scores.columns.size(); ++c) {
            ColumnScore& column = scores.columns[c];
            column.mean_chance /= n;
            column.happened /= n;
            column.brier /= n;
            for (std::size_t b = 0; b < column.buckets.size(); ++b) {
                Bucket& bucket = column.buckets[b];
                // An empty tenth keeps its zeros. The renderers look at `count` to tell it from a
                // tenth whose share really is 0.
                if (bucket.count == 0) continue;
                bucket.mean_chance /= bucket.count;
                bucket.happened = outcomes[h][c][b] / bucket.count;
            }
        }
    }
    return record;
}

namespace {

// The scores of one kind of SQ day: the table of the columns, then each
// column's reliability, headed "`title` の信頼性".
std::string scores_text(const Scores& scores, const std::string& title_prefix) {
    using numbers::format_pattern;
    const auto padded = text::right_aligned;
    std::string out = padded("", 16);
    for (const char* caption : kColumnCaptions) out += padded(caption, 14);
    out += "\n";
    // One table line: `value` picks the figure from each column and gives its text. The widths 16
    // and 14 match the caption line above, so they change together.
    const auto row = [&](const char* caption, auto&& value) {
        out += padded(caption, 16);
        for (const ColumnScore& column : scores.columns) out += padded(value(column), 14);
        out += "\n";
    };
    row("平均の確率", [&](const ColumnScore& c) { return odds::percent_text(c.mean_chance); });
    row("到達した割合", [&](const ColumnScore& c) { return odds::percent_text(c.happened); });
    row("ブライアスコア", [&](const ColumnScore& c) { return format_pattern(c.brier, "0.0000"); });
    for (std::size_t c = 0; c < scores.columns.size(); ++c) {
        out += "\n" + title_prefix + kColumnCaptions[c] + " の信頼性\n" + padded("確率の区間", 16) +
               padded("平均の確率", 14) + padded("到達した割合", 14) + padded("件数", 10) + "\n";
        for (std::size_t b = 0; b < 10; ++b) {
            const Bucket& bucket = scores.columns[c].buckets[b];
            out += padded(std::to_string(b * 10) + "% - " + std::to_string(b * 10 + 10) + "%", 16);
            // An empty tenth has no figures: "－".
            const auto figure = [&](double value) {
                return odds::percent_text(bucket.count ? std::optional(value) : std::nullopt);
            };
            out += padded(figure(bucket.mean_chance), 14) + padded(figure(bucket.happened), 14) +
                   padded(std::to_string(bucket.count), 10) + "\n";
        }
    }
    return out;
}

// The scores of one kind of SQ day as JSON members.
nlohmann::ordered_json scores_json(const Scores& scores) {
    using nlohmann::ordered_json;
    ordered_json columns = ordered_json::array();
    for (std::size_t c = 0; c < scores.columns.size(); ++c) {
        const ColumnScore& column = scores.columns[c];
        ordered_json buckets = ordered_json::array();
        for (std::size_t b = 0; b < column.buckets.size(); ++b) {
            const Bucket& bucket = column.buckets[b];
            const auto figure = [&](double value) {
                // null marks an empty tenth, so a reader does not take its 0 for a measured share.
                return bucket.count ? ordered_json(value) : ordered_json(nullptr);
            };
            buckets.push_back({{"from", static_cast<double>(b) / 10},
                               {"to", static_cast<double>(b + 1) / 10},
                               {"meanChance", figure(bucket.mean_chance)},
                               {"happened", figure(bucket.happened)},
                               {"count", bucket.count}});
        }
        // Unlike the tenths, these means are plain numbers even when nothing was scored;
        // "forecasts" being 0 is what tells.
        columns.push_back({{"column", kColumnNames[c]},
                           {"meanChance", column.mean_chance},
                           {"happened", column.happened},
                           {"brier", column.brier},
                           {"buckets", buckets}});
    }
    return {{"forecasts", scores.forecasts}, {"columns", columns}};
}

}  // namespace

std::string render_text(const TrackRecord& record) {
    const Scores& weekly = record.scores[kWeekly];
    return "再現した日 " + std::to_string(record.evenings) + " (" + std::to_string(record.every) +
           " 営業日ごと)  採点した予想 " + std::to_string(record.scores[kMonthly].forecasts) + "\n\n" +
           scores_text(record.scores[kMonthly], "") + "\n" + sqcalendar::kWeeklySqCaption +
           "  採点した予想 " + std::to_string(weekly.forecasts) + "\n\n" +
           scores_text(weekly, std::string(sqcalendar::kWeeklySqCaption) + " ");
}

std::string render_json(const TrackRecord& record) {
    using nlohmann::ordered_json;
    ordered_json json = {{"evenings", record.evenings}, {"every", record.every}};
    // The contract months' members go to the top level beside "evenings" and "every", while the
    // weekly ones sit under "weekly" with the same names. ordered_json keeps this order of
    // insertion in the output.
    json.update(scores_json(record.scores[kMonthly]));
    json["weekly"] = scores_json(record.scores[kWeekly]);
    return json.dump(2) + "\n";
}

}  // namespace oddstrack
