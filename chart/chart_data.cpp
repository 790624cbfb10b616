/*
 * Turns the start-up's results into what a price chart shows. load_chart_data does the reading and
 * gathers candles, bands, odds, the replayed track record and the weekly points into one
 * ChartData; the table, markers, cone, axes and captions are then derived from that data without
 * changing it. new_day is the exception: it reads the holidays again for a later date and either
 * updates the notice or asks for a full load. Dates are held as date numbers throughout, so they
 * can be compared directly and placed on one calendar axis.
 */
#include "chart/chart_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/chart_design.h"
#include "composite/scoring.h"
#include "history/daily_bars.h"
#include "marketdata/sample_data.h"
#include "numbers/numeric.h"
#include "odds/risk_captions.h"
#include "series/trend.h"
#include "sqcalendar/sq_calendar.h"
#include "startup/close_texts.h"
#include "startup/startup_odds.h"
#include "startup/startup_paths.h"
#include "strikes/bands.h"

namespace chart {

namespace {

namespace chrono = std::chrono;
using marketdata::PriceStore;
using marketdata::to_index;
using numbers::format_pattern;

// The date of record `i` of the store's date index; the chart places it on a
// calendar axis, so it must be a calendar date.
std::int32_t calendar_date_number(const PriceStore& store, int i) {
    return marketdata::date_number(marketdata::calendar_date(store, i));
}

// The chart replays every fifth day, as option225-odds-track does by default.
constexpr int kTrackEvery = 5;

// The SQ days as the chart's date numbers.
template <std::size_t N>
std::array<std::int32_t, N> date_numbers(const std::array<chrono::year_month_day, N>& days) {
    std::array<std::int32_t, N> numbers{};
    for (std::size_t i = 0; i < days.size(); ++i) numbers[i] = marketdata::date_number(days[i]);
    return numbers;
}

// Date number `date` moved by `days` calendar days.
std::int32_t add_days(std::int32_t date, int days) {
    // The move goes through a count of days, so month and year ends carry: 30 days before 5
    // January is 6 December.
    return marketdata::date_number(
        chrono::year_month_day{chrono::sys_days{marketdata::date_of_number(date)} + chrono::days{days}});
}

// The round number (1, 2 or 5 times a power of ten) at or above `x`, or
// nearest to it.
double nice_number(double x, bool at_or_above) {
    // x must be above 0 for the logarithm. For 2300 the power is 1000 and q is 2.3: at or above
    // gives 5000, nearest gives 2000.
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double q = x / power;
    const double nice = at_or_above ? (q <= 1   ? 1
                                       : q <= 2 ? 2
                                       : q <= 5 ? 5
                                                : 10)
                                    : (q < 1.5 ? 1
                                       : q < 3 ? 2
                                       : q < 7 ? 5
                                               : 10);
    return nice * power;
}

}  // namespace

ChartData load_chart_data(PriceStore& store, const std::filesystem::path& working_folder,
                          chrono::year_month_day today) {
    ChartData data;
    const startup::StartupRead read = startup::read_startup(store, working_folder, today);
    data.sample_data = read.sample_data;
    data.sq_days = date_numbers(read.sq_days);
    data.weekly_sq_days = date_numbers(read.weekly_sq_days);

    // The daily records come from read.daily, the weekly ones further down from `store`. Each has
    // its own first and last index, so an index of one must not be used on the other.
    const PriceStore& daily = read.daily;
    const strikes::BandTexts& texts = read.bands;
    const int last_day = to_index(daily.last_index);
    for (std::size_t i = 0; i < strikes::kBands.size(); ++i)
        data.bands[i] = {texts.products[i], texts.strike_values[i], texts.prices[i], texts.strikes[i]};
    data.latest_close_text =
        startup::close_date_caption(daily.date_number[last_day]) + " " + texts.base + "円";
    // A missing volume is kept as none instead of a number, which lets readout tell it from a
    // volume of 0.
    for (int i = to_index(daily.first_valid_index); i <= last_day; ++i)
        data.candles.push_back({calendar_date_number(daily, i), daily.open[i], daily.high[i], daily.low[i],
                                daily.close[i],
                                daily.volume_missing[i] ? std::nullopt : std::optional(daily.volume[i])});

    const startup::WeeklyIndicators& weekly = read.weekly;
    data.risk = startup::startup_odds(read, store);
    // Needs data.risk from the step before, for its closing date. new_day builds the notice from
    // the same date, so the two texts can be compared.
    data.old_data_notice = startup::old_data_notice(data.risk.close_date, today, read.calendar);
    data.trend_mark = weekly.trend_mark;
    std::vector<history::DailyBar> days;
    // The bars for the replay are given a plain number for the volume, so a missing one goes in as
    // 0 here, while the candle itself keeps none.
    for (const Candle& candle : data.candles)
        days.push_back({marketdata::date_of_number(candle.date), candle.open, candle.high, candle.low,
                        candle.close, candle.volume.value_or(0)});
    data.track = oddstrack::score(oddstrack::replay(days, kTrackEvery));
    // The weekly records take their dates from the weekly date index, which
    // the panel's sequence never reads.
    marketdata::read_date_index(store);
    const int first_week = to_index(store.first_valid_index);
    // A window of w weeks is first full at its w-th week, w - 1 records after the first. Earlier
    // weeks are left without a trend, and weekly_frame skips them.
    const int first_trend = first_week + series::kTrendWindow - 1;
    for (int i = first_week; i <= to_index(store.last_index); ++i) {
        WeekPoint week{calendar_date_number(store, i), std::nullopt, std::nullopt};
        // This limit is compared with the record index itself, whereas first_trend is counted from
        // the first valid week.
        if (i >= composite::kFirstBlended) week.composite_index = weekly.composite_index[i];
        if (i >= first_trend) week.trend = weekly.trend[i];
        data.weeks.push_back(week);
    }
    return data;
}

NewDay new_day(ChartData& data, const std::string& data_folder, chrono::year_month_day today) {
    const calendar::TradingCalendar calendar = calendar::read_holidays(data_folder);
    // Other SQ days would change the odds, table and cone too, so nothing is patched: `data` is
    // left as it was and the caller has to load it again. An error from the holidays also leaves
    // it untouched, since the only write comes at the end.
    if (date_numbers(sqcalendar::contract_sq_days(calendar, today)) != data.sq_days ||
        date_numbers(sqcalendar::weekly_sq_days(calendar, today)) != data.weekly_sq_days)
        return NewDay::ReadAgain;
    std::string notice = startup::old_data_notice(data.risk.close_date, today, calendar);
    if (notice == data.old_data_notice) return NewDay::Unchanged;
    data.old_data_notice = std::move(notice);
    return NewDay::NoticeChanged;
}

std::vector<std::string> chart_paths(const std::filesystem::path& working_folder,
                                     const std::string& data_folder) {
    std::vector<std::string> paths = startup::startup_paths(working_folder, data_folder);
    // load_chart_data reads this index in addition to the start-up's files. With an empty folder
    // prefix the bare name would point into the current folder, so it is left out.
    if (!data_folder.empty()) paths.push_back(data_folder + marketdata::date_index_name(marketdata::kWeekly));
    return paths;
}

RiskTable risk_table(const ChartData& data) {
    constexpr int kHeadingRows = 2;
    constexpr int kFixedColumns = 2;  // the band and the strike
    const odds::RiskReport& risk = data.risk;
    const int bands = static_cast<int>(data.bands.size());
    // As many columns for the contract months' figures as for the weekly
    // SQ days', three to each of these: both sections fill the same width.
    const int figure_columns = static_cast<int>(3 * risk.weekly.size());
    // Two sections of equal height lie one above the other: with 6 bands each has 2 + 6 rows, 16
    // in all, and the second starts at row 8.
    RiskTable table{2 * (kHeadingRows + bands), kFixedColumns + figure_columns, {}};
    const auto heading = [&](int row, int column, std::string text, int rows, int columns,
                             std::string tooltip = "") {
        table.cells.push_back({row, column, std::move(text), std::move(tooltip), design::Alignment::Centre,
                               true, false, rows, columns});
    };
    // One section: its heading rows from `top`, then a row per band; each
    // SQ day's figures `width` columns wide, the estimate `width` - 2.
    const auto section = [&](int top, const auto& sq_days, const auto& caption, bool weekly) {
        // The number of SQ days must divide figure_columns evenly, or columns at the right edge
        // stay bare. With 4 weekly days there are 12 columns: 3 to each weekly day and, for 2
        // contract months, 6 to each, of which the estimate spans 4.
        const int width = figure_columns / static_cast<int>(sq_days.size());
        for (std::size_t q = 0; q < sq_days.size(); ++q) {
            const odds::SqOdds& sq = sq_days[q];
            const int column = kFixedColumns + width * static_cast<int>(q);
            heading(top, column,
                    caption(q) + marketdata::slashed_date(sq.date) + "（残り" +
                        std::to_string(sq.trading_days) + "営業日）",
                    1, width);
            heading(top + 1, column, odds::kEstimateCaption, 1, width - 2);
            heading(top + 1, column + width - 2, "理論", 1, 1);
            heading(top + 1, column + width - 1, "過去", 1, 1);
        }
        for (int b = 0; b < bands; ++b) {
            const int row = top + kHeadingRows + b;
            // The band's name is taken from the first SQ day, so a section needs at least one. `b`
            // indexes both the day's strikes and data.bands, so the two must list the bands in the
            // same order.
            table.cells.push_back({row, 0, sq_days.front().strikes[b].band, "", design::Alignment::Right});
            table.cells.push_back({row, 1, data.bands[b].strike_text, "", design::Alignment::Left});
            for (std::size_t q = 0; q < sq_days.size(); ++q) {
                const odds::SqOdds& sq = sq_days[q];
                const odds::StrikeOdds& strike = sq.strikes[b];
                // The history of a weekly SQ day less than a week ahead
                // counts windows of its trading days, not of weeks.
                const std::string windows = weekly && sq.trading_days < odds::kTradingDaysPerWeek
                                                ? std::to_string(sq.trading_days) + "営業日ずつ"
                                                : std::to_string(sq.weeks) + "週ずつ";
                // One text serves all three cells of a strike. Its settlement wording follows the
                // side: at or above the strike for a call, at or below it otherwise.
                const std::string tooltip =
                    "到達: 推定 " + odds::percent_text(strike.estimate) + "（理論 " +
                    odds::percent_text(strike.touch) + "、過去 " + odds::percent_text(strike.history_touch) +
                    "）\nSQ時に権利行使価格" + std::string(strike.call ? "以上" : "以下") + ": 理論 " +
                    odds::percent_text(strike.settle_beyond) + "、過去 " +
                    odds::percent_text(strike.history_settle_beyond) +
                    "\n過去の期間の数: " + std::to_string(strike.history_windows) + "（" + windows + "）";
                // Must match the heading's column above. For the second weekly day at width 3 it
                // is 2 + 3 = 5: the estimate stands in column 5 and the two single figures in 6
                // and 7.
                const int column = kFixedColumns + width * static_cast<int>(q);
                table.cells.push_back({row, column, odds::percent_text(strike.estimate), tooltip,
                                       design::Alignment::Right, false, false, 1, width - 2});
                table.cells.push_back({row, column + width - 2, odds::percent_text(strike.touch), tooltip,
                                       design::Alignment::Right, false, true});
                table.cells.push_back({row, column + width - 1, odds::percent_text(strike.history_touch),
                                       tooltip, design::Alignment::Right, false, true});
            }
        }
    };
    heading(0, 0, "バンド", kHeadingRows, 1);
    heading(0, 1, "権利行使価格", kHeadingRows, 1);
    section(
        0, risk.sq, [](std::size_t q) { return std::string(sqcalendar::kSqCaptions[q]) + " "; }, false);
    const int weekly_top = kHeadingRows + bands;
    // This heading spans both fixed columns, where the upper section has one heading for each.
    heading(weekly_top, 0, sqcalendar::kWeeklySqCaption, kHeadingRows, kFixedColumns, odds::kWeeklySqHeading);
    section(
        weekly_top, risk.weekly, [](std::size_t) { return std::string(); }, true);
    return table;
}

std::vector<ReliabilityPoint> reliability_points(const ChartData& data, oddstrack::Horizons horizons) {
    std::vector<ReliabilityPoint> points;
    // Buckets nothing fell into have no mean or rate to plot and are left out. The shares become
    // percentages: 0.25 is plotted at 25.
    for (const oddstrack::Bucket& bucket : data.track.scores[horizons].columns[oddstrack::kEstimate].buckets)
        if (bucket.count > 0)
            points.push_back({bucket.mean_chance * 100, bucket.happened * 100, bucket.count});
    return points;
}

std::string reliability_note(const ChartData& data, oddstrack::Horizons horizons) {
    const bool weekly = horizons == oddstrack::kWeekly;
    const std::string sq = weekly ? std::string(sqcalendar::kWeeklySqCaption) : "SQ";
    // The step comes from the constant the replay was run with, so a change to kTrackEvery reaches
    // the calculation and this sentence together.
    return "推定の当たり具合" + (weekly ? "（" + sq + "）" : "") + ": このデータの日足 " +
           std::to_string(data.candles.size()) + " 日を" + std::to_string(kTrackEvery) +
           "営業日ごとにさかのぼって計算した推定（横）と、" + sq +
           "日までに実際に届いた割合（縦）。"
           "点の数字は件数で、対角線に近いほど推定どおりです（件数が少ないうちは目安です）。";
}

std::string readout(const Candle& candle) {
    const auto price = [](float value) { return format_pattern(value, "####0.00", numbers::kFloatDigits); };
    return marketdata::slashed_date(candle.date) + "  始値 " + price(candle.open) + "  高値 " +
           price(candle.high) + "  安値 " + price(candle.low) + "  終値 " + price(candle.close) +
           "  出来高 " + (candle.volume ? format_pattern(*candle.volume, "####0") : "－");
}

std::string band_label(const BandLine& band) { return band.price_text + "  " + band.strike_text; }

std::vector<SqMarker> sq_markers(const ChartData& data) {
    std::vector<SqMarker> markers;
    const auto mark = [&](std::int32_t day, const char* caption) {
        const std::string date = marketdata::slashed_date(day);
        // The short form drops the first five characters, a four-digit year and its separator:
        // 2026/12/11 leaves 12/11.
        markers.push_back({day, std::string(caption) + " " + date, date.substr(5)});
    };
    // The contract months come first and the weekly day, if it gets a marker, last, so the markers
    // are not necessarily in date order. Only the first weekly day is considered.
    for (std::size_t i = 0; i < data.sq_days.size(); ++i) mark(data.sq_days[i], sqcalendar::kSqCaptions[i]);
    // A weekly SQ day that is a contract month's is marked as theirs.
    const std::int32_t weekly = data.weekly_sq_days.front();
    if (std::find(data.sq_days.begin(), data.sq_days.end(), weekly) == data.sq_days.end())
        mark(weekly, sqcalendar::kWeeklySqCaption);
    return markers;
}

std::vector<ConeArea> cone(const ChartData& data) {
    const odds::RiskReport& risk = data.risk;
    // The ranges are optional and are read below without a test of their own. This return is what
    // guards them, so a set hv20 has to mean that every SQ day in risk.sq has both ranges.
    if (!risk.hv20) return {};
    using Range = std::optional<odds::PriceRange> odds::SqOdds::*;
    // Pointers to members let one loop build both areas. The wider range comes first, and callers
    // receive the areas in that order.
    const std::pair<const char*, Range> sigmas[] = {{kTwoSigmaName, &odds::SqOdds::two_sigma},
                                                    {kOneSigmaName, &odds::SqOdds::one_sigma}};
    std::vector<ConeArea> areas;
    int alpha = 0;
    for (const auto& [name, member] : sigmas) {
        // The shade adds up from area to area: the wider one gets kConeShade, the narrower one
        // twice that.
        alpha += kConeShade;
        // Low and high both start at the close, so the area opens from a single point on the
        // closing date and widens through the SQ days.
        ConeArea area{name, alpha, {{marketdata::date_number(risk.close_date), risk.close, risk.close}}};
        for (const odds::SqOdds& sq : risk.sq)
            area.points.push_back({marketdata::date_number(sq.date), (sq.*member)->low, (sq.*member)->high});
        areas.push_back(std::move(area));
    }
    return areas;
}

Axis nice_axis(double min, double max, int ticks) {
    // Needs max above min and more than one tick; `ticks` is a target, not a promise. From 38000
    // to 41200 with 9 ticks, the range 3200 rounds up to 5000, an eighth of it is 625, and the
    // nearest round step is 500. The ends then widen to 38000 and 41500, which makes 8 ticks.
    const double step = nice_number(nice_number(max - min, true) / (ticks - 1), false);
    const double first = std::floor(min / step), last = std::ceil(max / step);
    return {first * step, last * step, numbers::round_half_even_i32(last - first) + 1};
}

Frame price_frame(const ChartData& data) {
    // The limits start reversed so that the first price replaces both. Without candles the bands
    // still set them.
    double low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest();
    for (const Candle& candle : data.candles) {
        low = std::min<double>(low, candle.low);
        high = std::max<double>(high, candle.high);
    }
    for (const BandLine& band : data.bands) {
        low = std::min(low, band.price);
        high = std::max(high, band.price);
    }
    // The cone can reach beyond both candles and bands, and would be cut off if it were not
    // counted. It is empty without hv20.
    for (const ConeArea& area : cone(data))
        for (const ConePoint& point : area.points) {
            low = std::min(low, point.low);
            high = std::max(high, point.high);
        }
    // Without candles the frame starts from the first SQ day: 30 days before it, and 3 more with
    // the left margin.
    const std::int32_t first =
        data.candles.empty() ? add_days(data.sq_days[0], -30) : data.candles.front().date;
    // The minimum of 1 keeps the range above 0 even when all prices are equal, as nice_axis needs.
    // From 38000 to 41000 the padding is 120 on each side.
    const double pad = std::max((high - low) * 0.04, 1.0);
    // The right edge is taken from the last SQ day, so sq_days must be in date order for the
    // others to fall inside the frame.
    return {add_days(first, -3), add_days(data.sq_days.back(), 10), nice_axis(low - pad, high + pad, 9)};
}

Frame weekly_frame(const ChartData& data) {
    // Starting from 0 keeps the zero line within the axis even when all trends have one sign.
    // Without a trend the padding alone gives -0.5 to 0.5, which nice_axis widens to -0.6 to 0.6
    // in steps of 0.2.
    double low = 0, high = 0;
    for (const WeekPoint& week : data.weeks)
        if (week.trend) {
            low = std::min<double>(low, *week.trend);
            high = std::max<double>(high, *week.trend);
        }
    const double pad = std::max((high - low) * 0.05, 0.5);
    const Axis trend = nice_axis(low - pad, high + pad, 5);
    // Without weeks there is no first or last date to read, so the left and right edges are
    // borrowed from the price chart.
    if (data.weeks.empty()) {
        const Frame prices = price_frame(data);
        return {prices.left, prices.right, trend};
    }
    return {add_days(data.weeks.front().date, -7), add_days(data.weeks.back().date, 7), trend};
}

std::string price_title(const ChartData& data) {
    // The notice is read from `data` on each call, so after new_day returns NoticeChanged the
    // title has to be built again to show it.
    return "日経平均 日足　" + data.latest_close_text + (data.sample_data ? design::kSampleDataNotice : "") +
           data.old_data_notice + "　" + odds::volatility_text(data.risk);
}

}  // namespace chart
