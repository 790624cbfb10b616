#include "chart/chart_data.h"

#include "composite/scoring.h"
#include "marketdata/numeric.h"
#include "marketdata/sample_data.h"
#include "panel/bands.h"
#include "panel/option_panel.h"
#include "panel/startup_paths.h"
#include "series/trend.h"
#include "sqcalendar/sq_calendar.h"

namespace chart {

namespace {

namespace chrono = std::chrono;
using marketdata::format_pattern;
using marketdata::PriceStore;
using marketdata::to_index;

// The date of record `i` of the store's date index; the chart places it on a
// calendar axis, so it must be a calendar date.
std::int32_t calendar_date(const PriceStore& store, int i) {
    return marketdata::date_number(panel::calendar_date(store, i));
}

// The chart replays every fifth day, as option225-odds-track does by default.
constexpr int kTrackEvery = 5;

// The SQ days as the chart's date numbers.
std::array<std::int32_t, 3> date_numbers(const std::array<chrono::year_month_day, 3>& days) {
    std::array<std::int32_t, 3> numbers{};
    for (std::size_t i = 0; i < days.size(); ++i) numbers[i] = marketdata::date_number(days[i]);
    return numbers;
}

}  // namespace

ChartData load_chart_data(PriceStore& store, const std::filesystem::path& working_folder,
                          chrono::year_month_day today) {
    ChartData data;
    marketdata::read_data_folder(store, working_folder);
    data.sample_data = marketdata::is_sample_data(store.data_folder);
    const auto contract_sq_days = sqcalendar::contract_sq_days(store.data_folder, today);
    data.sq_days = date_numbers(contract_sq_days);

    panel::load_daily_series(store);
    const panel::BandTexts texts = panel::latest_close_bands(store);
    const int last_day = to_index(store.last_index);
    for (std::size_t i = 0; i < panel::kBands.size(); ++i)
        data.bands[i] = {texts.products[i], texts.strike_values[i], texts.prices[i], texts.strikes[i]};
    data.latest_close_text =
        format_pattern(store.date_number[last_day], "0000年00月00日付終値 ") + texts.base + "円";
    for (int i = to_index(store.first_valid_index); i <= last_day; ++i)
        data.candles.push_back({calendar_date(store, i), store.open[i], store.high[i], store.low[i],
                                store.close[i], store.volume[i]});
    // The weekly series loads over the daily one; the odds need both.
    const PriceStore daily = store;

    const panel::WeeklyIndicators weekly = panel::load_weekly_indicators(store);
    data.risk = panel::risk_report(daily, store, contract_sq_days,
                                   sqcalendar::load_holidays(store.data_folder, today.year()));
    data.old_data_notice = panel::old_data_notice(data.risk.close_date, today, store.data_folder);
    data.trend_mark = weekly.trend_mark;
    std::vector<importer::DailyBar> days;
    for (const Candle& candle : data.candles)
        days.push_back({marketdata::date_of_number(candle.date), candle.open, candle.high, candle.low,
                        candle.close, candle.volume});
    data.track = oddstrack::score(oddstrack::replay(days, kTrackEvery));
    // The weekly records take their dates from the weekly date index, which
    // the panel's sequence never reads.
    marketdata::read_date_index(store);
    const int first_week = to_index(store.first_valid_index);
    const int first_trend = first_week + series::kTrendWindow - 1;
    for (int i = first_week; i <= to_index(store.last_index); ++i) {
        WeekPoint week{calendar_date(store, i), std::nullopt, std::nullopt};
        if (i >= composite::kFirstBlended) week.composite_index = weekly.composite_index[i];
        if (i >= first_trend) week.trend = weekly.trend[i];
        data.weeks.push_back(week);
    }
    return data;
}

std::array<std::int32_t, 3> sq_days(const std::string& data_folder, chrono::year_month_day today) {
    return date_numbers(sqcalendar::contract_sq_days(data_folder, today));
}

std::vector<std::string> chart_paths(const std::filesystem::path& working_folder,
                                     const std::string& data_folder) {
    std::vector<std::string> paths = panel::startup_paths(working_folder, data_folder);
    if (!data_folder.empty()) paths.push_back(data_folder + marketdata::date_index_name(marketdata::kWeekly));
    return paths;
}

RiskTable risk_table(const ChartData& data) {
    constexpr int kHeadingRows = 2;
    constexpr int kFixedColumns = 2;  // the band and the strike
    constexpr int kColumnsPerSq = 3;
    const panel::RiskReport& risk = data.risk;
    RiskTable table{kHeadingRows + static_cast<int>(data.bands.size()),
                    kFixedColumns + kColumnsPerSq * static_cast<int>(risk.sq.size()),
                    {}};
    const auto heading = [&](int row, int column, std::string text, int rows, int columns) {
        table.cells.push_back(
            {row, column, std::move(text), "", panel::Alignment::Centre, true, false, rows, columns});
    };
    heading(0, 0, "バンド", kHeadingRows, 1);
    heading(0, 1, "権利行使価格", kHeadingRows, 1);
    for (std::size_t q = 0; q < risk.sq.size(); ++q) {
        const int column = kFixedColumns + kColumnsPerSq * static_cast<int>(q);
        heading(0, column,
                std::string(panel::kSqCaptions[q]) + " " + marketdata::slashed_date(risk.sq[q].date) +
                    "（残り" + std::to_string(risk.sq[q].trading_days) + "営業日）",
                1, kColumnsPerSq);
        heading(1, column, panel::kEstimateCaption, 1, 1);
        heading(1, column + 1, "理論", 1, 1);
        heading(1, column + 2, "過去", 1, 1);
    }
    for (std::size_t b = 0; b < data.bands.size(); ++b) {
        const int row = kHeadingRows + static_cast<int>(b);
        table.cells.push_back({row, 0, risk.sq.front().strikes[b].band, "", panel::Alignment::Right});
        table.cells.push_back({row, 1, data.bands[b].strike_text, "", panel::Alignment::Left});
        for (std::size_t q = 0; q < risk.sq.size(); ++q) {
            const panel::SqOdds& sq = risk.sq[q];
            const panel::StrikeOdds& odds = sq.strikes[b];
            const std::string tooltip = "到達: 推定 " + panel::percent_text(odds.estimate) + "（理論 " +
                                        panel::percent_text(odds.touch) + "、過去 " +
                                        panel::percent_text(odds.history_touch) + "）\nSQ時に権利行使価格" +
                                        std::string(odds.side == panel::OptionSide::Call ? "以上" : "以下") +
                                        ": 理論 " + panel::percent_text(odds.settle_beyond) + "、過去 " +
                                        panel::percent_text(odds.history_settle_beyond) +
                                        "\n過去の期間の数: " + std::to_string(odds.history_windows) + "（" +
                                        std::to_string(sq.weeks) + "週ずつ）";
            const int column = kFixedColumns + kColumnsPerSq * static_cast<int>(q);
            table.cells.push_back(
                {row, column, panel::percent_text(odds.estimate), tooltip, panel::Alignment::Right});
            table.cells.push_back({row, column + 1, panel::percent_text(odds.touch), tooltip,
                                   panel::Alignment::Right, false, true});
            table.cells.push_back({row, column + 2, panel::percent_text(odds.history_touch), tooltip,
                                   panel::Alignment::Right, false, true});
        }
    }
    return table;
}

std::vector<ReliabilityPoint> reliability_points(const ChartData& data) {
    std::vector<ReliabilityPoint> points;
    for (const oddstrack::Bucket& bucket : data.track.columns[oddstrack::kEstimate].buckets)
        if (bucket.count > 0)
            points.push_back({bucket.mean_chance * 100, bucket.happened * 100, bucket.count});
    return points;
}

std::string reliability_note(const ChartData& data) {
    return "推定の当たり具合: このデータの日足 " + std::to_string(data.candles.size()) + " 日を" +
           std::to_string(kTrackEvery) +
           "営業日ごとにさかのぼって計算した推定（横）と、SQ日までに実際に届いた割合（縦）。"
           "点の数字は件数で、対角線に近いほど推定どおりです（件数が少ないうちは目安です）。";
}

std::string readout(const Candle& candle) {
    const auto price = [](float value) {
        return format_pattern(value, "####0.00", marketdata::kFloatDigits);
    };
    return date_text(candle.date) + "  始値 " + price(candle.open) + "  高値 " + price(candle.high) +
           "  安値 " + price(candle.low) + "  終値 " + price(candle.close) + "  出来高 " +
           format_pattern(candle.volume, "####0");
}

std::string date_text(std::int32_t date) { return format_pattern(date, "0000/00/00"); }

std::string price_title(const ChartData& data) {
    return "日経平均 日足　" + data.latest_close_text + (data.sample_data ? panel::kSampleDataNotice : "") +
           data.old_data_notice + "　" + panel::volatility_text(data.risk);
}

}  // namespace chart
