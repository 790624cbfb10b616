/*
 * Turns a finished risk report into output, either as JSON or as a table for a terminal. Both
 * renderers walk the same report, first its SQ days and then its weekly ones, and do no odds
 * arithmetic of their own. They differ in how they show a missing figure and in where they take a
 * strike's side from. The caller gets one string ending in a newline and does the printing.
 */
#include "texttool/risk_text.h"

#include <nlohmann/json.hpp>

#include "marketdata/data_format.h"
#include "numbers/numeric.h"
#include "odds/risk_captions.h"
#include "sqcalendar/sq_calendar.h"
#include "strikes/bands.h"
#include "text/utf8.h"

namespace texttool {

namespace {

using numbers::format_pattern;
using text::right_aligned;

std::string price_text(double price) { return format_pattern(price, "####0"); }

// Both ends go through price_text, so the table shows them in the same form as the strikes; a
// range that is none becomes a single dash.
std::string range_text(const std::optional<odds::PriceRange>& range) {
    return range ? price_text(range->low) + " - " + price_text(range->high) : "－";
}

}  // namespace

// ordered_json keeps the keys in the order they are written here, so moving a line moves the key
// in the output.
std::string render_risk_json(const odds::RiskReport& report) {
    using nlohmann::ordered_json;
    // An absent figure becomes null and keeps its key, so every strike object has the same set of
    // keys.
    const auto number = [](const std::optional<double>& value) {
        return value ? ordered_json(*value) : ordered_json(nullptr);
    };
    const auto range = [](const std::optional<odds::PriceRange>& value) {
        return value ? ordered_json::array({value->low, value->high}) : ordered_json(nullptr);
    };
    // Shared by `sq` and `weekly`, so the entries of both lists have the same shape.
    const auto entries = [&](const auto& sq_days) {
        ordered_json list = ordered_json::array();
        for (const odds::SqOdds& sq_odds : sq_days) {
            ordered_json strikes = ordered_json::array();
            // The braces hold key and value pairs, which the JSON library reads as one object, so
            // each push adds one strike to the array.
            for (const odds::StrikeOdds& strike : sq_odds.strikes)
                strikes.push_back({{"band", strike.band},
                                   {"strike", strike.strike},
                                   {"side", strike.call ? "call" : "put"},
                                   {"touch", number(strike.touch)},
                                   {"settleBeyond", number(strike.settle_beyond)},
                                   {"historyTouch", number(strike.history_touch)},
                                   {"historySettleBeyond", number(strike.history_settle_beyond)},
                                   {"historyWindows", strike.history_windows},
                                   {"estimate", number(strike.estimate)}});
            list.push_back({{"date", marketdata::slashed_date(sq_odds.date)},
                            {"tradingDays", sq_odds.trading_days},
                            {"weeks", sq_odds.weeks},
                            {"oneSigma", range(sq_odds.one_sigma)},
                            {"twoSigma", range(sq_odds.two_sigma)},
                            {"strikes", strikes}});
        }
        return list;
    };
    const ordered_json json = {
        {"close", report.close},       {"closeDate", marketdata::slashed_date(report.close_date)},
        {"hv20", number(report.hv20)}, {"hv60", number(report.hv60)},
        {"sq", entries(report.sq)},    {"weekly", entries(report.weekly)}};
    return json.dump(2) + "\n";
}

// Unlike the JSON, the table puts the combined estimate first, ahead of the model and history
// figures it is read against.
std::string render_risk_text(const odds::RiskReport& report) {
    std::string out = "日経平均  " + marketdata::slashed_date(report.close_date) + " 終値 " +
                      format_pattern(report.close, "####0.00") + "  " + odds::volatility_text(report) + "\n";
    // Appends one SQ day to `out`: a blank line, a summary line, the column headings and then a
    // row for each strike.
    const auto section = [&](const std::string& caption, const odds::SqOdds& sq_odds) {
        out += "\n" + caption + " " + marketdata::slashed_date(sq_odds.date) + "  残り営業日 " +
               std::to_string(sq_odds.trading_days) + " (" + std::to_string(sq_odds.weeks) + "週)  1σ " +
               range_text(sq_odds.one_sigma) + "  2σ " + range_text(sq_odds.two_sigma) + "\n";
        // The widths 8, 14, 12, 12, 14, 12, 14, 12 must stay the same as those in the rows below,
        // or headings and figures drift apart. 権利行使価格 takes 12 columns, so it fits its 14.
        out += right_aligned("バンド", 8) + right_aligned("権利行使価格", 14) +
               right_aligned(odds::kEstimateCaption, 12) + right_aligned(odds::kModelTouchCaption, 12) +
               right_aligned("SQ超え(理論)", 14) + right_aligned(odds::kHistoryTouchCaption, 12) +
               right_aligned("SQ超え(過去)", 14) + right_aligned("過去の期間", 12) + "\n";
        // The side word comes from strikes::kBands by position, not from strike.call: the strikes
        // must stand in the order of kBands and must not outnumber it.
        for (std::size_t b = 0; b < sq_odds.strikes.size(); ++b) {
            const odds::StrikeOdds& strike = sq_odds.strikes[b];
            out += right_aligned(strike.band, 8) +
                   right_aligned(std::string(strikes::side_word(strikes::kBands[b].side)) + " " +
                                     price_text(static_cast<double>(strike.strike)),
                                 14) +
                   right_aligned(odds::percent_text(strike.estimate), 12) +
                   right_aligned(odds::percent_text(strike.touch), 12) +
                   right_aligned(odds::percent_text(strike.settle_beyond), 14) +
                   right_aligned(odds::percent_text(strike.history_touch), 12) +
                   right_aligned(odds::percent_text(strike.history_settle_beyond), 14) +
                   right_aligned(std::to_string(strike.history_windows), 12) + "\n";
        }
    };
    // Captions are matched by position too, so kSqCaptions needs an entry for each day in
    // report.sq; the weekly days share one caption.
    for (std::size_t q = 0; q < report.sq.size(); ++q) section(sqcalendar::kSqCaptions[q], report.sq[q]);
    out += "\n" + std::string(odds::kWeeklySqHeading) + "\n";
    for (const odds::SqOdds& sq_odds : report.weekly) section(sqcalendar::kWeeklySqCaption, sq_odds);
    out += "\n" + std::string(odds::kRiskNote) + "\n";
    return out;
}

}  // namespace texttool
