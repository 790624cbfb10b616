// The chart view's way into the core: the chart model of a working folder
// as JSON, every figure and text computed here, so that the page only draws
// it. Dates are days since 1970-01-01, the page's time axis; the answer is a
// string the page frees with free().

#include <chrono>
#include <cstring>
#include <string>
#include <string_view>

#include "answer.h"
#include "appsupport/program_support.h"
#include "chart/chart_data.h"
#include "chart/chart_design.h"
#include "design/design.h"
#include "jsontext/json_writer.h"
#include "odds/risk_captions.h"
#include "strikes/bands.h"

namespace {

std::int64_t day(std::int32_t date_number) {
    return std::chrono::sys_days{marketdata::date_of_number(date_number)}.time_since_epoch().count();
}

// The answer's objects have their keys in the order of their names, as the
// page has always had them.

void frame(jsontext::Writer& json, const chart::Frame& frame) {
    json.key("frame");
    json.begin_object();
    json.field("left", day(frame.left));
    json.field("max", frame.values.max);
    json.field("min", frame.values.min);
    json.field("right", day(frame.right));
    json.field("ticks", frame.values.ticks);
    json.end_object();
}

// The price pane: candles as [day, open, high, low, close] with their
// read-outs, the band lines, the SQ markers (the contract months' and the
// next weekly SQ day's) and the cone's two areas as
// [day, low, high] from the latest close, the wider first.
void price_pane(jsontext::Writer& json, const chart::ChartData& data) {
    json.key("price");
    json.begin_object();
    json.key("bands");
    json.begin_array();
    for (std::size_t i = 0; i < data.bands.size(); ++i) {
        json.begin_object();
        json.field("call", strikes::kBands[i].side == strikes::OptionSide::Call);
        json.field("label", chart::band_label(data.bands[i]));
        json.field("price", data.bands[i].price);
        json.end_object();
    }
    json.end_array();
    json.field("candleName", chart::kCandleName);
    json.key("candles");
    json.begin_array();
    for (const chart::Candle& candle : data.candles) {
        json.begin_array();
        json.value(day(candle.date));
        json.value(candle.open);
        json.value(candle.high);
        json.value(candle.low);
        json.value(candle.close);
        json.end_array();
    }
    json.end_array();
    json.key("cone");
    json.begin_array();
    for (const chart::ConeArea& area : chart::cone(data)) {
        json.begin_object();
        json.field("name", area.name);
        json.field("opacity", area.alpha / 255.0);
        json.key("points");
        json.begin_array();
        for (const chart::ConePoint& point : area.points) {
            json.begin_array();
            json.value(day(point.date));
            json.value(point.low);
            json.value(point.high);
            json.end_array();
        }
        json.end_array();
        json.end_object();
    }
    json.end_array();
    frame(json, chart::price_frame(data));
    json.key("readouts");
    json.begin_array();
    for (const chart::Candle& candle : data.candles) json.value(chart::readout(candle));
    json.end_array();
    json.key("sq");
    json.begin_array();
    for (const chart::SqMarker& marker : chart::sq_markers(data)) {
        json.begin_object();
        json.field("day", day(marker.date));
        json.field("label", marker.label);
        json.field("name", marker.name);
        json.end_object();
    }
    json.end_array();
    json.field("title", data.candles.empty() ? "" : chart::price_title(data));
    json.end_object();
}

// The weekly pane: weeks as [day, composite index, trend], null where the
// week has none.
void weekly_pane(jsontext::Writer& json, const chart::ChartData& data) {
    json.key("weekly");
    json.begin_object();
    json.field("compositeName", chart::kCompositeName);
    frame(json, chart::weekly_frame(data));
    json.field("trendName", chart::kTrendName + data.trend_mark);
    json.key("weeks");
    json.begin_array();
    for (const chart::WeekPoint& week : data.weeks) {
        json.begin_array();
        json.value(day(week.date));
        json.value(week.composite_index);
        json.value(week.trend);
        json.end_array();
    }
    json.end_array();
    json.end_object();
}

void odds_table(jsontext::Writer& json, const chart::ChartData& data) {
    const chart::RiskTable table = chart::risk_table(data);
    json.key("odds");
    json.begin_object();
    json.key("cells");
    json.begin_array();
    for (const chart::RiskCell& cell : table.cells) {
        json.begin_object();
        json.field("alignment", web::alignment_name(cell.alignment));
        json.field("column", cell.column);
        json.field("columns", cell.columns);
        json.field("heading", cell.heading);
        json.field("ingredient", cell.ingredient);
        json.field("row", cell.row);
        json.field("rows", cell.rows);
        json.field("text", cell.text);
        json.field("tooltip", cell.tooltip);
        json.end_object();
    }
    json.end_array();
    json.field("columns", table.columns);
    json.field("rows", table.rows);
    json.end_object();
}

// The reliability plot's choices, the contract months' SQ days first: each
// with its caption, its points and the sentence under it.
void reliability(jsontext::Writer& json, const chart::ChartData& data) {
    json.key("reliability");
    json.begin_object();
    json.key("choices");
    json.begin_array();
    for (std::size_t i = 0; i < chart::kReliabilityChoices.size(); ++i) {
        const auto horizons = static_cast<oddstrack::Horizons>(i);
        json.begin_object();
        json.field("caption", chart::kReliabilityChoices[i]);
        json.field("note", chart::reliability_note(data, horizons));
        json.key("points");
        json.begin_array();
        for (const chart::ReliabilityPoint& point : chart::reliability_points(data, horizons)) {
            json.begin_object();
            json.field("happened", point.happened);
            json.field("label", std::to_string(point.count) + chart::kCountUnit);
            json.field("said", point.said);
            json.end_object();
        }
        json.end_array();
        json.end_object();
    }
    json.end_array();
    json.field("happenedTitle", chart::kHappenedTitle);
    json.field("saidTitle", chart::kSaidTitle);
    json.end_object();
}

// The look the desktop chart has: its colours and fonts.
void look(jsontext::Writer& json) {
    json.key("look");
    json.begin_object();
    json.field("buttonBack", design::hex_colour(design::kButtonBack));
    web::font(json, "buttonFont", design::kButtonFont);
    json.field("call", design::hex_colour(chart::kCallLine));
    json.field("composite", design::hex_colour(chart::kComposite));
    json.field("falling", design::hex_colour(chart::kFalling));
    web::font(json, "headingFont", design::kHeadingFont);
    web::font(json, "ingredientFont", chart::kIngredientFont);
    json.field("put", design::hex_colour(chart::kPutLine));
    json.field("readoutBack", design::hex_colour(design::kCountdownBack));
    json.field("rising", design::hex_colour(chart::kRising));
    web::font(json, "smallFont", chart::kSmallFont);
    json.field("sq", design::hex_colour(chart::kSqLine));
    json.field("wick", design::hex_colour(chart::kWick));
    json.field("windowBack", design::hex_colour(design::kWindowBack));
    json.end_object();
}

}  // namespace

extern "C" {

// The chart of `working_folder` as the desktop chart shows it: {"title",
// "readout" (the newest candle's), "save": {"caption", "tooltip"},
// "price", "weekly", "odds", "reliability", "note", "look"}; or {"error":
// the native chart's one line}.
EMSCRIPTEN_KEEPALIVE char* option225_chart(const char* working_folder) {
    return web::guarded_in(working_folder, [] {
        marketdata::PriceStore store;
        const chart::ChartData data = chart::load_chart_data(store, ".", appsupport::local_today());
        jsontext::Writer json;
        json.begin_object();
        look(json);
        json.field("note", odds::kRiskNote);
        odds_table(json, data);
        price_pane(json, data);
        json.field("readout", data.candles.empty() ? "" : chart::readout(data.candles.back()));
        reliability(json, data);
        json.key("save");
        json.begin_object();
        json.field("caption", chart::kSaveCaption);
        json.field("tooltip", chart::kSaveTooltip);
        json.end_object();
        json.field("title", design::window_title(chart::kCaption, data.sample_data, data.old_data_notice));
        weekly_pane(json, data);
        json.end_object();
        return json.text;
    });
}

}  // extern "C"
