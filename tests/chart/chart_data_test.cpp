/*
 * Checks the chart's data against the panel, the odds and the price store, all computed from the
 * same folder, so that the views cannot drift apart unnoticed. chart_of and panel_of run each
 * view's own start-up on a fresh store; tests that need other data edit a SampleCopy first and
 * then read it. Fixed dates and prices beside the comparisons pin the sample itself, so a changed
 * sample folder also means changed expectations here. The later tests cover what is drawn from the
 * data: markers, the odds table, axes, frames and the read-out.
 */
#include "chart/chart_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "marketdata/data_writer.h"
#include "numbers/numeric.h"
#include "odds/risk_captions.h"
#include "panel/option_panel.h"
#include "startup/startup_odds.h"
#include "strikes/bands.h"
#include "tests/support/error_message.h"
#include "tests/support/temp_folder.h"
#include "texttool/risk_text.h"

namespace {

using namespace std::chrono;
using chart::ChartData;
using numbers::format_pattern;
namespace fs = std::filesystem;

const fs::path kSample = OPTION225_SAMPLE_FOLDER;
// A Sunday, two days after the sample's last close. December's SQ day of 2026/12/11 is already
// past, so the contract months start at 2027/01/08.
constexpr year_month_day kToday = 2026y / December / 13d;

// The store is local, so nothing of an earlier read can reach the next one; the returned data
// stands on its own.
ChartData chart_of(const fs::path& folder, year_month_day today = kToday) {
    marketdata::PriceStore store;
    return chart::load_chart_data(store, folder, today);
}

panel::PanelState panel_of(const fs::path& folder, year_month_day today = kToday) {
    marketdata::PriceStore store;
    return panel::run_startup(store, folder, today);
}

// A copy of the sample working folder to break.
struct SampleCopy {
    // `folder` must stay declared before `data`, whose initialiser reads folder.path. The
    // constructor body fills the folder once both exist.
    testsupport::TempFolder folder;
    fs::path data = folder.path / "data";
    SampleCopy() { fs::copy(kSample, folder.path, fs::copy_options::recursive); }
};

// The 300 YYMMDD items of a date index, to edit and write back.
std::vector<std::int32_t> date_items(const fs::path& index) {
    marketdata::PriceStore store;
    // The data folder is a prefix joined to file names as written, so it needs its closing slash.
    store.data_folder = index.parent_path().string() + "/";
    // The extension picks the period: "date.day" is read as the daily index, another extension as
    // the weekly one.
    store.period_kind = index.extension() == ".day" ? marketdata::kDaily : marketdata::kWeekly;
    marketdata::read_date_index(store);
    std::vector<std::int32_t> items;
    // The store counts records from 1 while the returned items count from 0, so items[4] is the
    // fifth date.
    for (int i = 1; i <= marketdata::kRecordCount; ++i)
        items.push_back(marketdata::to_index(store.yymmdd[i]));
    return items;
}

TEST(ChartData, BandsAreThePanelsRowsForTheLatestClose) {
    const ChartData data = chart_of(kSample);
    const panel::PanelState state = panel_of(kSample);
    for (std::size_t i = 0; i < strikes::kBands.size(); ++i) {
        const chart::BandLine& band = data.bands[i];
        EXPECT_EQ(band.price_text, state[panel::kBandPriceLabels[i]].text) << i;
        EXPECT_EQ(band.strike_text, state[panel::kStrikeLabels[i]].text) << i;
        // The line stands where the panel's text says.
        EXPECT_EQ(format_pattern(band.price, "####0"), band.price_text) << i;
        EXPECT_EQ(std::string(strikes::side_word(strikes::kBands[i].side)) + "    " +
                      format_pattern(static_cast<double>(band.strike), "####0"),
                  band.strike_text)
            << i;
    }
    // Worked from the close of 39520.1: 15 % above is 45448.1, nearest to 45500, and 20 % below is
    // 31616.08, nearest to 31500.
    EXPECT_EQ(data.bands[0].strike_text, "コール    45500");
    EXPECT_EQ(data.bands[5].strike_text, "プット    31500");
    EXPECT_EQ(data.latest_close_text, state["Label2(3)"].text + " " + state["Text1"].text + "円");
    EXPECT_EQ(data.latest_close_text, "2026年12月11日付終値 39520円");
}

TEST(ChartData, SqDaysAreThePanelsCountdownDates) {
    struct Case {
        year_month_day today;
        const char* holidays;  // none: the sample's own list
        std::array<std::int32_t, 3> sq_days;
    };
    // In the fourth case the holiday on 12/11 moves that SQ day to 12/10, which is today. The
    // contract then counts as over, just as on an SQ day of the usual date, and January leads.
    const Case cases[] = {
        {kToday, nullptr, {20270108, 20270212, 20270312}},
        {2026y / 12 / 10, nullptr, {20261211, 20270108, 20270212}},
        // on the SQ day the current contract month is the next one
        {2026y / 12 / 11, nullptr, {20270108, 20270212, 20270312}},
        {2026y / 12 / 10, "12/11\n", {20270108, 20270212, 20270312}},
        // a listed SQ day moves one day earlier
        {2026y / 12 / 10, "1/8\n", {20261211, 20270107, 20270212}},
    };
    for (const Case& c : cases) {
        // A new copy for each case keeps one case's holiday list out of the next.
        SampleCopy copy;
        if (c.holidays) marketdata::write_file(copy.data / "holidays", c.holidays);
        const ChartData data = chart_of(copy.folder.path, c.today);
        const panel::PanelState state = panel_of(copy.folder.path, c.today);
        EXPECT_EQ(data.sq_days, c.sq_days) << (c.holidays ? c.holidays : "sample");
        // The panel shows its SQ dates in tooltips, so the chart's date numbers are put into the
        // same sentence for comparison.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ("SQ日は" + marketdata::slashed_date(data.sq_days[i]) + "です。",
                      state["Label8(" + std::to_string(i) + ")"].tooltip);
    }
}

// The sample's close of 2026/12/11 grows old after five trading days: the
// chart tells it as the panel does.
TEST(ChartData, OldDataIsThePanelsNotice) {
    const std::string notice = "（2026/12/11 までのデータです：最新ではありません）";
    // Counted from Friday 12/11, the trading days 12/14 to 12/18 are the five that still pass as
    // current. Monday 12/21 is the sixth and brings the notice.
    for (const auto& [today, expected] : {std::pair{kToday, std::string()},
                                          {2026y / December / 18d, std::string()},
                                          {2026y / December / 21d, notice},
                                          {2027y / January / 11d, notice}}) {
        EXPECT_EQ(chart_of(kSample, today).old_data_notice, expected) << static_cast<unsigned>(today.day());
        EXPECT_EQ(panel_of(kSample, today).old_data_notice, expected) << static_cast<unsigned>(today.day());
    }
}

// A chart left open into a later day: read again once the SQ days move, the
// contract months' or the weekly ones, its notice changed once the close
// grows old, else kept.
TEST(ChartData, ANewDayReadsAgainOnlyWhenTheSqDaysMove) {
    const std::string folder = kSample.string() + "/data/";
    struct Case {
        year_month_day opened, today;
        chart::NewDay expected;
    };
    // A moved SQ day outranks a changed notice: from 12/13 to 12/21 both happen and the answer is
    // ReadAgain. From Saturday 12/19 to Monday 12/21 the next weekly SQ day stays 12/25, so the
    // notice alone changes.
    const Case cases[] = {
        {2026y / 12 / 10, 2026y / 12 / 11, chart::NewDay::ReadAgain},  // the SQ day itself
        {kToday, 2026y / 12 / 17, chart::NewDay::Unchanged},
        {kToday, 2026y / 12 / 18, chart::NewDay::ReadAgain},  // a weekly SQ day
        {2026y / 12 / 19, 2026y / 12 / 21, chart::NewDay::NoticeChanged},
        {2026y / 12 / 21, 2026y / 12 / 22, chart::NewDay::Unchanged},
        {kToday, 2026y / 12 / 21, chart::NewDay::ReadAgain},
        {kToday, 2027y / 1 / 8, chart::NewDay::ReadAgain},
    };
    for (const Case& c : cases) {
        // Not const, because new_day writes the new notice into the data it is given; `before`
        // keeps the state to compare with.
        ChartData data = chart_of(kSample, c.opened);
        const ChartData before = data;
        EXPECT_EQ(chart::new_day(data, folder, c.today), c.expected) << static_cast<unsigned>(c.today.day());
        // What it keeps or changes is what a chart opened that day shows.
        const ChartData fresh = chart_of(kSample, c.today);
        // When a new read is due, new_day leaves the old notice in place, since the read will
        // replace the whole data.
        EXPECT_EQ(data.old_data_notice,
                  c.expected == chart::NewDay::ReadAgain ? before.old_data_notice : fresh.old_data_notice);
        EXPECT_EQ(data.sq_days, before.sq_days);
        EXPECT_EQ(data.weekly_sq_days, before.weekly_sq_days);
        // Without a new read, the kept SQ days must equal those of a chart opened on the later
        // day; otherwise new_day missed a move.
        if (c.expected != chart::NewDay::ReadAgain) {
            EXPECT_EQ(data.sq_days, fresh.sq_days);
            EXPECT_EQ(data.weekly_sq_days, fresh.weekly_sq_days);
        }
    }
}

// The markers of the contract months' SQ days, then the next weekly SQ
// day's unless it is one of theirs.
TEST(ChartData, SqMarkersAreTheContractMonthsThenTheNextWeeklySqDay) {
    struct Case {
        year_month_day today;
        std::vector<chart::SqMarker> markers;
    };
    // On 12/13 the next weekly SQ day, 12/18, belongs to no contract month and gets a fourth
    // marker. On 2027/1/4 it is 1/8, already marked as the current month's, so three remain.
    const Case cases[] = {
        {kToday,
         {{20270108, "当限SQ 2027/01/08", "01/08"},
          {20270212, "翌限月SQ 2027/02/12", "02/12"},
          {20270312, "翌々限月SQ 2027/03/12", "03/12"},
          {20261218, "週次SQ 2026/12/18", "12/18"}}},
        // the weekly SQ day of 2027/01/08 is the current contract month's
        {2027y / 1 / 4,
         {{20270108, "当限SQ 2027/01/08", "01/08"},
          {20270212, "翌限月SQ 2027/02/12", "02/12"},
          {20270312, "翌々限月SQ 2027/03/12", "03/12"}}},
    };
    for (const Case& c : cases) {
        const ChartData data = chart_of(kSample, c.today);
        const std::vector<chart::SqMarker> markers = chart::sq_markers(data);
        // The loop indexes both lists by one counter, so unequal sizes must end the test here.
        ASSERT_EQ(markers.size(), c.markers.size()) << static_cast<unsigned>(c.today.day());
        for (std::size_t i = 0; i < markers.size(); ++i)
            EXPECT_EQ(std::tie(markers[i].date, markers[i].name, markers[i].label),
                      std::tie(c.markers[i].date, c.markers[i].name, c.markers[i].label));
    }
    // The weekly SQ days are the calendar's, on the sample's holidays: the
    // Friday of 2027/01/01 moves to the last business day of the year.
    EXPECT_EQ(chart_of(kSample).weekly_sq_days,
              (std::array<std::int32_t, 4>{20261218, 20261225, 20261230, 20270108}));
}

TEST(ChartData, LastWeekIsThePanelsCompositeIndexAndTrend) {
    const ChartData data = chart_of(kSample);
    const panel::PanelState state = panel_of(kSample);
    // Calling back() on an empty list would be undefined, so this has to stop the test and not
    // just record a failure.
    ASSERT_FALSE(data.weeks.empty());
    // The panel shows the index rounded down to whole points: 57.9 would stand as 57. The chart
    // keeps the unrounded value, hence the floor here.
    EXPECT_EQ("＜参考＞総合指数（週足）" +
                  format_pattern(std::floor(*data.weeks.back().composite_index), "##0") + "ポイント",
              state["Label7(0)"].text);
    EXPECT_EQ("　　　　トレンド（週足）" + data.trend_mark, state["Label7(1)"].text);
}

// A day whose record has no volume reads as a volume of 1 for the figures,
// but its candle has none and its read-out shows no figure.
TEST(ChartData, ADayWithoutVolumeShowsNone) {
    SampleCopy copy;
    const fs::path file = marketdata::price_file(copy.data, marketdata::kDaily, 1004);
    const std::string bytes = marketdata::read_whole_file(file.string());
    std::vector<marketdata::PriceRecord> records;
    // The file is a plain run of records of fixed size, so stepping by that size decodes them all,
    // to be written back with one field changed.
    for (std::size_t offset = 0; offset < bytes.size(); offset += marketdata::kRecordSize)
        records.push_back(marketdata::decode_price_record(bytes.data() + offset));
    // Index 298 is the last record but one. The latest close, from which the bands and odds start,
    // stays as it was, and the record after it shows that the gap does not spread.
    records[298].volume = 0;
    marketdata::write_file(file, marketdata::encode_price_records(records));
    const ChartData data = chart_of(copy.folder.path);
    ASSERT_EQ(data.candles.size(), 300u);
    EXPECT_EQ(data.candles[298].volume, std::nullopt);
    EXPECT_TRUE(chart::readout(data.candles[298]).ends_with("  出来高 －"));
    EXPECT_EQ(data.candles[299].volume, records[299].volume);
}

TEST(ChartData, CandlesAreTheDailyRecordsOnTheDateIndexDates) {
    const ChartData data = chart_of(kSample);
    marketdata::PriceStore daily;
    marketdata::read_data_folder(daily, kSample);
    // This needs the data folder from the line above, and gives the daily dates and prices against
    // which the candles are checked.
    startup::load_daily_series(daily);
    ASSERT_EQ(data.candles.size(), 300u);
    // Record i of the store is candle i - 1: the store counts from 1, the chart's lists from 0.
    for (int i = 1; i <= 300; ++i) {
        const chart::Candle& c = data.candles[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(c.date, daily.date_number[i]) << i;
        EXPECT_EQ(c.open, daily.open[i]) << i;
        EXPECT_EQ(c.high, daily.high[i]) << i;
        EXPECT_EQ(c.low, daily.low[i]) << i;
        EXPECT_EQ(c.close, daily.close[i]) << i;
        EXPECT_EQ(c.volume, daily.volume[i]) << i;
    }
    EXPECT_EQ(data.candles.front().date, 20250917);
    EXPECT_EQ(data.candles.back().date, 20261211);

    // The weeks take the weekly date index; the indicators the weekly series.
    marketdata::PriceStore weekly = daily;
    // The weekly load works on a copy, since it overwrites the prices. The copy also brings along
    // the data folder from which the weekly file is found.
    const startup::WeeklyIndicators indicators = startup::load_weekly_indicators(weekly);
    ASSERT_EQ(data.weeks.size(), 300u);
    EXPECT_EQ(data.weeks.front().date, 20210319);
    EXPECT_EQ(data.weeks.back().date, 20261211);
    for (int i = 1; i <= 300; ++i) {
        // The optional values mark where each line begins: weeks 1 to 30 have no composite index
        // and weeks 1 to 4 no trend.
        const chart::WeekPoint& w = data.weeks[static_cast<std::size_t>(i - 1)];
        // Weeks before the first blend and the first smoothed week show none.
        EXPECT_EQ(w.composite_index, i >= 31 ? std::optional(indicators.composite_index[i]) : std::nullopt)
            << i;
        EXPECT_EQ(w.trend, i >= 5 ? std::optional(indicators.trend[i]) : std::nullopt) << i;
    }
}

// Records before the first close are not shown, and their dates may be 0.
TEST(ChartData, CandlesStartAtTheFirstClose) {
    SampleCopy copy;
    const fs::path daily = marketdata::price_file(copy.data, marketdata::kDaily, 1004);
    std::string records = marketdata::read_whole_file(daily.string());
    // Blanks the first five records of 26 bytes each, 130 bytes in all, so that their closes read
    // as 0.
    std::fill(records.begin(), records.begin() + 5 * 26, '\0');
    marketdata::write_file(daily, records);
    std::vector<std::int32_t> dates = date_items(copy.data / "date.day");
    // The same five records get the date 0, which is no calendar date. The chart opens all the
    // same, because dates of records it does not show are not checked.
    std::fill(dates.begin(), dates.begin() + 5, 0);
    marketdata::write_file(copy.data / "date.day", marketdata::encode_date_index(dates));

    const ChartData data = chart_of(copy.folder.path);
    ASSERT_EQ(data.candles.size(), 295u);
    // The first candle is the sixth record, dates[5]. Its YYMMDD number becomes a full date by
    // adding 20000000, as 250917 becomes 20250917.
    EXPECT_EQ(data.candles.front().date, 20000000 + dates[5]);
    EXPECT_EQ(data.candles.back().date, 20261211);
}

TEST(ChartData, ShownRecordDatedOffTheCalendarFails) {
    for (const char* index : {"date.day", "date.wek"}) {
        SampleCopy copy;
        std::vector<std::int32_t> dates = date_items(copy.data / index);
        // Month 13, day 32, at index 4: the message counts from 1 and so speaks of the fifth date.
        // Both indexes are tried, as the candles take their dates from one and the weeks from the
        // other.
        dates[4] = 251332;
        marketdata::write_file(copy.data / index, marketdata::encode_date_index(dates));
        EXPECT_EQ(testsupport::error_message_of([&] { chart_of(copy.folder.path); }),
                  copy.folder.prefix() + "data/" + index + ": 5 番目の日付 251332 は暦にない日付です");
    }
}

// The weekly date index is the one file the chart reads beyond the panel's.
TEST(ChartData, MissingWeeklyDateIndexFailsNamingIt) {
    SampleCopy copy;
    fs::remove(copy.data / "date.wek");
    // Shows that the panel still starts on this folder, so the failure below comes from the
    // chart's own reading of the weekly index.
    EXPECT_NO_THROW(panel_of(copy.folder.path));
    EXPECT_EQ(testsupport::error_message_of([&] { chart_of(copy.folder.path); }),
              copy.folder.prefix() + "data/date.wek: ファイルが見つかりません");
}

TEST(ChartData, BrokenFolderGivesThePanelsMessage) {
    // Each entry breaks one input of the start-up read: `driver`, the folder it names, the
    // holidays, the daily date index, the two price files, and last the size of the close.
    const std::vector<std::function<void(SampleCopy&)>> breaks = {
        [](SampleCopy& c) { fs::remove(c.folder.path / "driver"); },
        [](SampleCopy& c) { marketdata::write_file(c.folder.path / "driver", "nowhere/\n"); },
        [](SampleCopy& c) { marketdata::write_file(c.data / "holidays", "1/1,4/31\n"); },
        [](SampleCopy& c) { fs::remove(c.data / "date.day"); },
        [](SampleCopy& c) { marketdata::write_file(c.data / "date.day", "250917\n"); },
        [](SampleCopy& c) { fs::remove(marketdata::price_file(c.data, marketdata::kDaily, 1004)); },
        [](SampleCopy& c) { fs::remove(marketdata::price_file(c.data, marketdata::kWeekly, 1004)); },
        // a close too large for the band arithmetic
        [](SampleCopy& c) {
            // 3e38 still fits a float, but its band products lie far outside the 32-bit range. The
            // ArithmeticError from strike() becomes a DataError naming the daily price file in
            // latest_close_bands.
            marketdata::write_file(marketdata::price_file(c.data, marketdata::kDaily, 1004),
                                   marketdata::encode_price_records({{3e38f, 3e38f, 3e38f, 3e38f, 1, 0}}));
        },
    };
    for (std::size_t i = 0; i < breaks.size(); ++i) {
        SampleCopy copy;
        breaks[i](copy);
        const std::string panel_message = testsupport::error_message_of([&] { panel_of(copy.folder.path); });
        // Makes sure that the panel failed on a path inside the copy. The equality below would not
        // show that by itself.
        EXPECT_TRUE(panel_message.starts_with(copy.folder.prefix())) << i << ": " << panel_message;
        EXPECT_EQ(testsupport::error_message_of([&] { chart_of(copy.folder.path); }), panel_message) << i;
    }
}

TEST(ChartData, TheEstimatesTrackRecordIsTheReplayOfTheDaysShown) {
    const ChartData data = chart_of(kSample);
    std::vector<history::DailyBar> days;
    // The bars are rebuilt from the candles, so the expected record covers just the days the chart
    // shows. A candle without volume goes in as 0.
    for (const chart::Candle& candle : data.candles)
        days.push_back({marketdata::date_of_number(candle.date), candle.open, candle.high, candle.low,
                        candle.close, candle.volume.value_or(0)});
    const oddstrack::TrackRecord expected = oddstrack::score(oddstrack::replay(days, 5));
    // Replaying each fifth of 300 days gives 300 / 5 = 60 evenings.
    EXPECT_EQ(data.track.evenings, 60);  // 300 days, every fifth
    EXPECT_EQ(data.track.scores[oddstrack::kMonthly].forecasts,
              expected.scores[oddstrack::kMonthly].forecasts);
    EXPECT_GT(data.track.scores[oddstrack::kMonthly].forecasts, 500);
    EXPECT_GT(data.track.scores[oddstrack::kWeekly].forecasts, 500);
    // The plot shows the contract months' SQ days unless the weekly ones are
    // chosen.
    EXPECT_EQ(chart::reliability_points(data).size(),
              chart::reliability_points(data, oddstrack::kMonthly).size());
    for (const oddstrack::Horizons horizons : {oddstrack::kMonthly, oddstrack::kWeekly}) {
        const std::vector<chart::ReliabilityPoint> points = chart::reliability_points(data, horizons);
        int count = 0;
        // Index of the next plotted point. It runs apart from the buckets, because an empty bucket
        // has no point.
        std::size_t p = 0;
        for (const oddstrack::Bucket& bucket :
             expected.scores[horizons].columns[oddstrack::kEstimate].buckets) {
            if (bucket.count == 0) continue;
            ASSERT_LT(p, points.size());
            // Buckets hold fractions and the plot shows percent, so a mean chance of 0.25 is
            // plotted at 25.
            EXPECT_EQ(points[p].said, bucket.mean_chance * 100);
            EXPECT_EQ(points[p].happened, bucket.happened * 100);
            EXPECT_EQ(points[p].count, bucket.count);
            // p moves on here, after the last use of this point.
            count += points[p++].count;
        }
        // No plotted point may be left without a bucket, and the counts must add up to the number
        // of forecasts, so none is dropped or counted twice.
        EXPECT_EQ(p, points.size());
        EXPECT_EQ(count, expected.scores[horizons].forecasts);
    }
    // Without a horizon argument the note is the contract months', as with reliability_points
    // above.
    EXPECT_EQ(reliability_note(data), reliability_note(data, oddstrack::kMonthly));
    EXPECT_TRUE(
        reliability_note(data).starts_with("推定の当たり具合: このデータの日足 300 日を5営業日ごとに"));
    EXPECT_NE(reliability_note(data).find("推定（横）と、SQ日までに実際に届いた割合（縦）"),
              std::string::npos);
    const std::string weekly = reliability_note(data, oddstrack::kWeekly);
    EXPECT_TRUE(weekly.starts_with("推定の当たり具合（週次SQ）: このデータの日足 300 日を5営業日ごとに"))
        << weekly;
    EXPECT_NE(weekly.find("推定（横）と、週次SQ日までに実際に届いた割合（縦）"), std::string::npos) << weekly;
}

TEST(ChartData, OddsAreTheTextToolsFromTheSameStart) {
    marketdata::PriceStore store;
    // Comparing the rendered JSON checks in one go all the figures that the text tool prints from
    // a report.
    EXPECT_EQ(texttool::render_risk_json(chart_of(kSample).risk),
              texttool::render_risk_json(startup::load_risk_report(store, kSample, kToday)));

    // A latest close the odds cannot start from keeps the chart from opening.
    SampleCopy copy;
    // The second and last record closes at 0. The band arithmetic accepts that, so the start-up
    // read gets through and the error comes from the odds, naming record 2.
    marketdata::write_file(marketdata::price_file(copy.data, marketdata::kDaily, 1004),
                           marketdata::encode_price_records(
                               {{27000, 27010, 26990, 27000, 1, 0}, {27000, 27010, 26990, 0, 1, 0}}));
    EXPECT_EQ(testsupport::error_message_of([&] { chart_of(copy.folder.path); }),
              copy.folder.prefix() + "data/d/1/d1004: レコード 2 の終値が 0 以下で、確率を計算できません");
}

// Below the contract months' section, the weekly SQ days' under its own
// heading rows, each day's estimate, model and history from the report.
TEST(ChartData, OddsTableHasTheWeeklySqDaysBelowTheContractMonths) {
    ChartData data = chart_of(kSample);
    // A first weekly SQ day less than a week ahead counts windows of days.
    data.risk.weekly[0].trading_days = 3;
    const chart::RiskTable table = chart::risk_table(data);
    // Each section has 2 heading rows and 6 strikes, so 2 x 8 = 16 rows. Two caption columns and
    // either 3 months of 4 columns or 4 weeks of 3 make 14 columns.
    EXPECT_EQ(std::tie(table.rows, table.columns), std::make_tuple(16, 14));
    std::map<std::pair<int, int>, chart::RiskCell> at;
    // emplace refuses a position already taken, so this also proves that no two cells start at the
    // same place.
    for (const chart::RiskCell& cell : table.cells)
        EXPECT_TRUE(at.emplace(std::pair{cell.row, cell.column}, cell).second)
            << cell.row << " " << cell.column;
    // The row and column spans of the cell that starts at a position. at() throws if no cell
    // starts there, which fails the test.
    const auto spans = [&](int row, int column) {
        const chart::RiskCell& cell = at.at({row, column});
        return std::pair{cell.rows, cell.columns};
    };
    const chart::RiskCell& section = at.at({8, 0});
    EXPECT_EQ(std::tie(section.text, section.tooltip),
              std::make_tuple(std::string("週次SQ"), std::string(odds::kWeeklySqHeading)));
    EXPECT_TRUE(section.heading);
    EXPECT_EQ(spans(8, 0), std::pair(2, 2));
    for (std::size_t q = 0; q < 4; ++q) {
        const odds::SqOdds& sq = data.risk.weekly[q];
        // The four weekly SQ days start at columns 2, 5, 8 and 11, with the estimate, the model
        // and the history side by side.
        const int column = 2 + 3 * static_cast<int>(q);
        EXPECT_EQ(at.at({8, column}).text, marketdata::slashed_date(sq.date) + "（残り" +
                                               std::to_string(sq.trading_days) + "営業日）");
        EXPECT_EQ(spans(8, column), std::pair(1, 3));
        EXPECT_EQ(at.at({9, column}).text, odds::kEstimateCaption);
        EXPECT_EQ(at.at({9, column + 1}).text, "理論");
        EXPECT_EQ(at.at({9, column + 2}).text, "過去");
        // The first day, set to 3 trading days above, counts its windows in days; the others count
        // theirs in whole weeks.
        const std::string windows = q == 0 ? "（3営業日ずつ）" : "（" + std::to_string(sq.weeks) + "週ずつ）";
        for (std::size_t b = 0; b < 6; ++b) {
            const int row = 10 + static_cast<int>(b);
            const odds::StrikeOdds& strike = sq.strikes[b];
            EXPECT_EQ(at.at({row, 0}).text, strike.band);
            EXPECT_EQ(at.at({row, 1}).text, data.bands[b].strike_text);
            EXPECT_EQ(at.at({row, column}).text, odds::percent_text(strike.estimate));
            EXPECT_EQ(at.at({row, column + 1}).text, odds::percent_text(strike.touch));
            EXPECT_EQ(at.at({row, column + 2}).text, odds::percent_text(strike.history_touch));
            // The estimate is the main figure of its group, while the model and the history are
            // marked as its ingredients.
            EXPECT_FALSE(at.at({row, column}).ingredient);
            EXPECT_TRUE(at.at({row, column + 1}).ingredient && at.at({row, column + 2}).ingredient);
            // All three cells of a strike end their tooltip with the same count of past windows.
            for (int c = column; c < column + 3; ++c)
                EXPECT_TRUE(at.at({row, c}).tooltip.ends_with(
                    "過去の期間の数: " + std::to_string(strike.history_windows) + windows))
                    << at.at({row, c}).tooltip;
        }
    }
    // The contract months' figures above take four columns each, the
    // estimate two: both sections as wide.
    for (int q = 0; q < 3; ++q) {
        // The contract months start at columns 2, 6 and 10. In the first strike's row the estimate
        // covers two of the four columns, so the model's figure stands at offset 2.
        EXPECT_EQ(spans(0, 2 + 4 * q), std::pair(1, 4));
        EXPECT_EQ(spans(2, 2 + 4 * q), std::pair(1, 2));
        EXPECT_EQ(at.at({2, 2 + 4 * q + 2}).text, odds::percent_text(data.risk.sq[q].strikes[0].touch));
        EXPECT_TRUE(at.at({2, 2 + 4 * q})
                        .tooltip.ends_with("（" + std::to_string(data.risk.sq[q].weeks) + "週ずつ）"));
    }
}

TEST(NiceAxis, RoundsOutToWholeSteps) {
    struct Case {
        double min, max;
        int ticks;
        chart::Axis axis;
    };
    // The requested tick count is a target; the result follows from the rounded step, both ends
    // included. From 30000 to 48000 by 2000 there are 10 ticks for 9 asked, and from -6 to 4 by 2
    // there are 6 for 5.
    const Case cases[] = {
        {31000, 46008, 9, {30000, 48000, 10}},  // the sample's prices: 2000 a step
        {-4.2, 3.9, 5, {-6, 4, 6}},             // a step of 2.5 rounds to 2
        {0, 100, 6, {0, 100, 6}},               // already round
        {3, 97, 5, {0, 100, 6}},                // the margins inside one step
    };
    for (const Case& c : cases) {
        const chart::Axis axis = chart::nice_axis(c.min, c.max, c.ticks);
        EXPECT_EQ(std::tie(axis.min, axis.max, axis.ticks), std::tie(c.axis.min, c.axis.max, c.axis.ticks))
            << c.min << " " << c.max;
    }
}

TEST(ChartData, PanesOpenOnEverythingTheyShow) {
    const ChartData data = chart_of(kSample);
    const chart::Frame prices = chart::price_frame(data);
    // The frame leaves room on both sides: 3 days before the first candle of 2025/09/17 and 10
    // days after the last SQ day, 2027/03/12.
    EXPECT_EQ(std::tie(prices.left, prices.right), std::make_tuple(20250914, 20270322));
    // Both comparisons are strict, so a price lying exactly on the frame's edge fails too.
    const auto inside = [&](double price) { return prices.values.min < price && price < prices.values.max; };
    for (const chart::Candle& candle : data.candles) EXPECT_TRUE(inside(candle.low) && inside(candle.high));
    for (const chart::BandLine& band : data.bands) EXPECT_TRUE(inside(band.price));
    const std::vector<chart::ConeArea> cone = chart::cone(data);
    // The checks below read cone[0], so a missing area has to end the test.
    ASSERT_EQ(cone.size(), 2u);
    // The first area is the two-sigma one, and its last point belongs to the third contract month,
    // where the cone ends.
    EXPECT_EQ(cone[0].points.back().high, data.risk.sq[2].two_sigma->high);
    for (const chart::ConeArea& area : cone)
        for (const chart::ConePoint& point : area.points)
            EXPECT_TRUE(inside(point.low) && inside(point.high));

    // The weeks run from 2021/03/19 to 2026/12/11.
    const chart::Frame weeks = chart::weekly_frame(data);
    // Seven days, one weekly step, are left free at either end.
    EXPECT_EQ(std::tie(weeks.left, weeks.right), std::make_tuple(20210312, 20261218));
    for (const chart::WeekPoint& week : data.weeks) {
        // The first weeks carry no trend and have nothing to keep inside the frame.
        if (week.trend) {
            EXPECT_TRUE(weeks.values.min < *week.trend && *week.trend < weeks.values.max);
        }
    }
}

TEST(Readout, DateAndPricesOfOneCandle) {
    struct Case {
        chart::Candle candle;
        const char* text;
    };
    // 123456.78 keeps seven digits as 123456.8 and is then filled to two decimals, giving
    // 123456.80. The volume 1234.5 rounds up to 1235, where rounding halves to even would give
    // 1234.
    const Case cases[] = {
        {{20261211, 39413.89f, 39828.48f, 39413.34f, 39520.1f, 1102160000},
         "2026/12/11  始値 39413.89  高値 39828.48  安値 39413.34  終値 39520.10  出来高 1102160000"},
        // a float shows 7 significant digits; the volume its whole number
        {{20210104, 123456.78f, 9.5f, 0, 27000, 1234.5},
         "2021/01/04  始値 123456.80  高値 9.50  安値 0.00  終値 27000.00  出来高 1235"},
        // a period without volume shows no figure
        {{20210105, 27000, 27100, 26900, 27050, std::nullopt},
         "2021/01/05  始値 27000.00  高値 27100.00  安値 26900.00  終値 27050.00  出来高 －"},
    };
    for (const Case& c : cases) EXPECT_EQ(chart::readout(c.candle), c.text);
}

}  // namespace
