// What the option chart shows, computed without any window: the daily
// candles of the Nikkei 225 average, the panel's bands and strikes from the
// latest close, the SQ days of the three contract months, and the weekly
// composite index and trend, and the odds of reaching each strike before
// each SQ day. The store is loaded in the panel's own start-up order, by the
// panel's own steps.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "design/design.h"
#include "marketdata/price_store.h"
#include "odds/risk.h"
#include "oddstrack/track.h"
#include "sqcalendar/sq_calendar.h"

namespace chart {

struct Candle {
    std::int32_t date;  // YYYYMMDD, a calendar date
    float open, high, low, close;
    std::optional<double> volume;  // none where the period has no volume
};

// One band row of the panel for the latest close: the band price (the close
// times the band's multiplier) with its strike, and the two texts the panel
// shows for them.
struct BandLine {
    double price;
    std::int64_t strike;
    std::string price_text;   // "####0"
    std::string strike_text;  // side word, four spaces, "####0"
};

// A week's indicators, where the week has one: the composite index from the
// first blended week, the trend from its first smoothed week.
struct WeekPoint {
    std::int32_t date;  // YYYYMMDD, a calendar date
    std::optional<float> composite_index;
    std::optional<float> trend;
};

struct ChartData {
    std::vector<Candle> candles;  // the daily records from the first with a close to the last, oldest first
    std::string latest_close_text;  // date and close as the panel shows them: "2026年12月11日付終値 40210円"
    std::array<BandLine, 6> bands;  // in the panel's order, 15 % above first
    std::array<std::int32_t, 3>
        sq_days;  // YYYYMMDD of the current, the next and the following contract month
    std::array<std::int32_t, sqcalendar::kWeeklySqDays>
        weekly_sq_days;            // YYYYMMDD of the next weekly SQ days
    std::vector<WeekPoint> weeks;  // the weekly records from the first with a close to the last
    std::string trend_mark;
    odds::RiskReport risk;  // from the latest close to the three SQ days and the weekly ones
    // The odds replayed every fifth day over the daily records the folder
    // holds, as option225-odds-track replays a history: the weekly history
    // of each evening is made from those days too. Scored on the SQ days
    // already past.
    oddstrack::TrackRecord track;
    bool sample_data = false;     // the data folder is the bundled sample, not real prices
    std::string old_data_notice;  // the latest close is old data: the panel's notice; else empty
};

// Loads everything from `driver` in `working_folder` in the panel's start-up
// order, then reads the weekly date index for the dates of the weeks. A
// failure raises an exception whose message is one line naming the file and
// what is wrong, the same as the panel's for the files both read; a date of a
// shown record that is no calendar date fails too, and so does a latest
// close the odds cannot be computed from.
ChartData load_chart_data(marketdata::PriceStore& store, const std::filesystem::path& working_folder,
                          std::chrono::year_month_day today);

// What a new day does to a chart left open. The chart changes only on the
// days the SQ days move, the contract months' or the weekly ones (with the
// holidays of the data folder prefix `data_folder`): then the odds count
// their trading days to new SQ days, and everything must be read again. On other days only the notice
// that the close has grown old may change; `data` takes the new one.
enum class NewDay { Unchanged, NoticeChanged, ReadAgain };
NewDay new_day(ChartData& data, const std::string& data_folder, std::chrono::year_month_day today);

// What load_chart_data depends on: the panel's start-up files and folders and
// the weekly date index.
std::vector<std::string> chart_paths(const std::filesystem::path& working_folder,
                                     const std::string& data_folder);

// One cell of the odds table. A heading is bold on the header colour and
// may span rows and columns from its place; an ingredient of the estimate
// is in a smaller, paler type than the estimate itself.
struct RiskCell {
    int row;
    int column;
    std::string text;
    std::string tooltip;
    design::Alignment alignment;
    bool heading = false;
    bool ingredient = false;
    int rows = 1;
    int columns = 1;
};

// The odds of reaching each band's strike before each SQ day: two heading
// rows, then one row per band; for each SQ day, headed by its date and the
// trading days left, the estimate first, then the touch odds of the model
// and of the history it is made from, with all three, the settle-beyond
// odds and the number of history windows (and their length) in every
// cell's tooltip. Below the contract months the weekly SQ days' section,
// laid out alike under its own two heading rows, "週次SQ" where the band's
// and the strike's headings stand: the section is as wide as the contract
// months', whose figures take four of its columns each (the estimate two)
// where a weekly SQ day's take three.
struct RiskTable {
    int rows;
    int columns;
    std::vector<RiskCell> cells;
};
RiskTable risk_table(const ChartData& data);

// One point of the estimate's reliability plot: a tenth of the chances with
// forecasts in it, in percent.
struct ReliabilityPoint {
    double said, happened;
    int count;
};

// The points of the contract months' SQ days, the first shown, or of the
// weekly ones.
std::vector<ReliabilityPoint> reliability_points(const ChartData& data,
                                                 oddstrack::Horizons horizons = oddstrack::kMonthly);

// The sentence under the plot, saying what it shows, of which SQ days and
// from how many days.
std::string reliability_note(const ChartData& data, oddstrack::Horizons horizons = oddstrack::kMonthly);

// The read-out of one candle: date, open, high, low, close and volume.
std::string readout(const Candle& candle);

// A band line's text on the price pane: "45448  コール  45500".
std::string band_label(const BandLine& band);

// An SQ day's marker on the price pane: its name ("当限SQ 2027/01/08") and
// the month and day that label it ("01/08").
struct SqMarker {
    std::int32_t date;  // YYYYMMDD
    std::string name;
    std::string label;
};

// The three contract months' markers, then the next weekly SQ day's
// ("週次SQ 2026/12/18") unless it is one of theirs.
std::vector<SqMarker> sq_markers(const ChartData& data);

// One area of the expected-move cone: from the latest close to each SQ
// day, the prices that many sigma either side, in the falling colour at
// `alpha` (of 255).
struct ConePoint {
    std::int32_t date;  // YYYYMMDD
    double low, high;
};
struct ConeArea {
    const char* name;
    int alpha;
    std::vector<ConePoint> points;
};

// The two-sigma area, then the one-sigma one in front of it; none without
// a volatility.
std::vector<ConeArea> cone(const ChartData& data);

// A value axis: its range, rounded out to whole steps, and its ticks.
struct Axis {
    double min, max;
    int ticks;
};

// [min, max] rounded out to round steps (1, 2 or 5 times a power of ten)
// for about `ticks` ticks; max above min.
Axis nice_axis(double min, double max, int ticks);

// The opening view of a pane: the dates at its left and right edges and its
// value axis.
struct Frame {
    std::int32_t left, right;  // YYYYMMDD
    Axis values;
};

// The price pane opens three days before the first candle (30 days before
// the first SQ day without candles) and closes ten days after the last SQ
// day, on the prices of the candles, the bands and the expected-move cone
// with 4 % of their range to spare (at least 1 yen either side).
Frame price_frame(const ChartData& data);

// The weekly pane opens a week before the first week and closes a week
// after the last (on the price pane's dates without weeks); its axis is the
// trend's, on the trend's range and 0 with 5 % to spare (at least 0.5).
Frame weekly_frame(const ChartData& data);

// The title of the price pane: "日経平均 日足　", the latest close, the
// sample's and the old data's notices, then the volatility.
std::string price_title(const ChartData& data);

}  // namespace chart
