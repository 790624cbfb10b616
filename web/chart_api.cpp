// The chart view's way into the core: the chart model of a working folder
// as JSON, every figure and text computed here, so that the page only draws
// it. Dates are days since 1970-01-01, the page's time axis; the answer is a
// string the page frees with free().

#include <chrono>
#include <cstring>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "answer.h"
#include "appsupport/program_support.h"
#include "chart/chart_data.h"
#include "chart/chart_design.h"
#include "design/design.h"
#include "odds/risk_captions.h"
#include "strikes/bands.h"

namespace {

using nlohmann::json;

std::int64_t day(std::int32_t date_number) {
    return std::chrono::sys_days{marketdata::date_of_number(date_number)}.time_since_epoch().count();
}

json font(const design::FontDesign& font) {
    return {{"family", font.family}, {"points", font.points}, {"bold", font.bold}};
}

json frame(const chart::Frame& frame) {
    return {{"left", day(frame.left)},
            {"right", day(frame.right)},
            {"min", frame.values.min},
            {"max", frame.values.max},
            {"ticks", frame.values.ticks}};
}

// The price pane: candles as [day, open, high, low, close] with their
// read-outs, the band lines, the SQ markers (the contract months' and the
// next weekly SQ day's) and the cone's two areas as
// [day, low, high] from the latest close, the wider first.
json price_pane(const chart::ChartData& data) {
    json candles = json::array(), readouts = json::array(), bands = json::array(), sq = json::array(),
         cone = json::array();
    for (const chart::Candle& candle : data.candles) {
        candles.push_back({day(candle.date), candle.open, candle.high, candle.low, candle.close});
        readouts.push_back(chart::readout(candle));
    }
    for (std::size_t i = 0; i < data.bands.size(); ++i)
        bands.push_back({{"price", data.bands[i].price},
                         {"label", chart::band_label(data.bands[i])},
                         {"call", strikes::kBands[i].side == strikes::OptionSide::Call}});
    for (const chart::SqMarker& marker : chart::sq_markers(data))
        sq.push_back({{"day", day(marker.date)}, {"name", marker.name}, {"label", marker.label}});
    for (const chart::ConeArea& area : chart::cone(data)) {
        json points = json::array();
        for (const chart::ConePoint& point : area.points)
            points.push_back({day(point.date), point.low, point.high});
        cone.push_back({{"name", area.name}, {"opacity", area.alpha / 255.0}, {"points", points}});
    }
    return {{"title", data.candles.empty() ? "" : chart::price_title(data)},
            {"candleName", chart::kCandleName},
            {"candles", candles},
            {"readouts", readouts},
            {"bands", bands},
            {"sq", sq},
            {"cone", cone},
            {"frame", frame(chart::price_frame(data))}};
}

// The weekly pane: weeks as [day, composite index, trend], null where the
// week has none.
json weekly_pane(const chart::ChartData& data) {
    json weeks = json::array();
    const auto value = [](const std::optional<float>& v) { return v ? json(*v) : json(nullptr); };
    for (const chart::WeekPoint& week : data.weeks)
        weeks.push_back({day(week.date), value(week.composite_index), value(week.trend)});
    return {{"compositeName", chart::kCompositeName},
            {"trendName", chart::kTrendName + data.trend_mark},
            {"weeks", weeks},
            {"frame", frame(chart::weekly_frame(data))}};
}

json odds_table(const chart::ChartData& data) {
    const chart::RiskTable table = chart::risk_table(data);
    json cells = json::array();
    for (const chart::RiskCell& cell : table.cells)
        cells.push_back({{"row", cell.row},
                         {"column", cell.column},
                         {"text", cell.text},
                         {"tooltip", cell.tooltip},
                         {"alignment", web::alignment_name(cell.alignment)},
                         {"heading", cell.heading},
                         {"ingredient", cell.ingredient},
                         {"rows", cell.rows},
                         {"columns", cell.columns}});
    return {{"rows", table.rows}, {"columns", table.columns}, {"cells", cells}};
}

// The reliability plot's choices, the contract months' SQ days first: each
// with its caption, its points and the sentence under it.
json reliability(const chart::ChartData& data) {
    json choices = json::array();
    for (std::size_t i = 0; i < chart::kReliabilityChoices.size(); ++i) {
        const auto horizons = static_cast<oddstrack::Horizons>(i);
        json points = json::array();
        for (const chart::ReliabilityPoint& point : chart::reliability_points(data, horizons))
            points.push_back({{"said", point.said},
                              {"happened", point.happened},
                              {"label", std::to_string(point.count) + chart::kCountUnit}});
        choices.push_back({{"caption", chart::kReliabilityChoices[i]},
                           {"points", points},
                           {"note", chart::reliability_note(data, horizons)}});
    }
    return {{"saidTitle", chart::kSaidTitle}, {"happenedTitle", chart::kHappenedTitle}, {"choices", choices}};
}

// The look the desktop chart has: its colours and fonts.
json look() {
    return {{"windowBack", design::hex_colour(design::kWindowBack)},
            {"readoutBack", design::hex_colour(design::kCountdownBack)},
            {"buttonBack", design::hex_colour(design::kButtonBack)},
            {"call", design::hex_colour(chart::kCallLine)},
            {"put", design::hex_colour(chart::kPutLine)},
            {"sq", design::hex_colour(chart::kSqLine)},
            {"rising", design::hex_colour(chart::kRising)},
            {"falling", design::hex_colour(chart::kFalling)},
            {"composite", design::hex_colour(chart::kComposite)},
            {"wick", design::hex_colour(chart::kWick)},
            {"smallFont", font(chart::kSmallFont)},
            {"ingredientFont", font(chart::kIngredientFont)},
            {"headingFont", font(design::kHeadingFont)},
            {"buttonFont", font(design::kButtonFont)}};
}

}  // namespace

extern "C" {

// The chart of `working_folder` as the desktop chart shows it: {"title",
// "readout" (the newest candle's), "save": {"caption", "tooltip"},
// "price", "weekly", "odds", "reliability", "note", "look"}; or {"error":
// the native chart's one line}.
EMSCRIPTEN_KEEPALIVE char* option225_chart(const char* working_folder) {
    const web::FolderVisit visit(working_folder);
    if (!visit.entered) return web::answer(web::missing_folder(working_folder));
    chart::ChartData data;
    try {
        marketdata::PriceStore store;
        data = chart::load_chart_data(store, ".", appsupport::local_today());
    } catch (const std::exception& error) {
        return web::answer({{"error", appsupport::one_line(error.what())}});
    }
    return web::answer(
        {{"title", design::window_title(chart::kCaption, data.sample_data, data.old_data_notice)},
         {"readout", data.candles.empty() ? "" : chart::readout(data.candles.back())},
         {"save", {{"caption", chart::kSaveCaption}, {"tooltip", chart::kSaveTooltip}}},
         {"price", price_pane(data)},
         {"weekly", weekly_pane(data)},
         {"odds", odds_table(data)},
         {"reliability", reliability(data)},
         {"note", odds::kRiskNote},
         {"look", look()}});
}

}  // extern "C"
