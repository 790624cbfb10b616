// Writes what the peers of the two windows show, as fixed tables in C++
// headers, from the bundled sample on the Sunday after its newest close: the
// panel peer's controls (from the control table and the panel state) and the
// chart peer's candles, band lines, SQ days and weekly points (from the chart
// model). The peers compile these in and read no data. With --check it
// compares the committed headers with what it would write instead.
//
//   make-peer-tables [--check] SAMPLE_FOLDER BENCH_FOLDER

#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "chart/chart_data.h"
#include "chart/chart_design.h"
#include "marketdata/data_writer.h"
#include "marketdata/price_store.h"
#include "odds/risk.h"
#include "odds/risk_captions.h"
#include "panel/control_table.h"
#include "panel/option_panel.h"
#include "strikes/bands.h"

namespace {

using namespace std::chrono_literals;

// Fixed rather than read from the clock, so that each run counts from the same day and --check can
// compare whole texts. From here the SQ day 2027-01-08 is 18 + 8 = 26 days away, the figure the
// panel table shows.
constexpr std::chrono::year_month_day kToday = 2026y / std::chrono::December / 13d;

// Both headers open with this text and it takes part in the comparison, so changing a word makes
// both committed headers stale. The date in it is plain text, not made from kToday: change the two
// together.
const char* const kNotice =
    "// Written by make-peer-tables from the bundled sample on 2026-12-13; do not\n"
    "// edit (a test compares it with what make-peer-tables writes).\n"
    "// clang-format off\n";

// Quotes a text as a C++ string literal. Line feeds, quotes and backslashes are escaped; other
// bytes, Japanese ones included, pass through unchanged.
std::string literal(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        // Only the backslash is added here; the character itself follows on the next line, so a"b
        // comes out as a\"b.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The shortest text that reads back as the same float or double.
template <typename Number>
std::string exact(Number value) {
    // The longest shortest form of a double has 24 characters, so 32 are enough and the error code
    // needs no test.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero; the text ends where ptr points.
    std::string out(text, written.ptr);
    // A whole number comes out bare, and 39520f is not a valid literal while 39520.0f is. A text
    // with an exponent, such as 1e+20, already reads as floating point and stays as it is.
    if (out.find_first_of(".e") == std::string::npos) out += ".0";
    if constexpr (std::is_same_v<Number, float>) out += "f";
    return out;
}

// An absent colour becomes the name of the constant that the peers' header declares, not a number.
// Two digits are kept for each part, so pure red gives 0xFF0000.
std::string colour(const std::optional<design::Rgb>& rgb) {
    if (!rgb) return "kNoColour";
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X%02X%02X", rgb->r, rgb->g, rgb->b);
    return text;
}

// Twips to pixels at 96 dpi, the peers' fixed geometry.
int pixels(int twips) { return twips / design::kTwipsPerPixel; }

// The result is source text, resolved only when the peer compiles the table, so it has to match
// the enumerators of panelpeer::Kind. With no default label, a compiler can warn when a new kind
// has no case.
const char* kind_name(panel::ControlKind kind) {
    switch (kind) {
        case panel::ControlKind::Label: return "Kind::Label";
        case panel::ControlKind::TextBox: return "Kind::TextBox";
        case panel::ControlKind::Button: return "Kind::Button";
        case panel::ControlKind::Picture: return "Kind::Picture";
    }
    return "";
}

// Gives only the horizontal part, for panel controls and risk cells alike; the panel's peer adds
// the vertical part itself.
const char* alignment_name(design::Alignment alignment) {
    switch (alignment) {
        case design::Alignment::Left: return "Qt::AlignLeft";
        case design::Alignment::Centre: return "Qt::AlignHCenter";
        case design::Alignment::Right: return "Qt::AlignRight";
    }
    return "";
}

// Runs the panel's start-up on the sample and joins two sources by control name: the control table
// gives kind, place, font and picture, the state gives texts and colours. Rows keep the order of
// the control table, which the peer relies on for stacking and for the first button's focus.
std::string panel_table(const std::filesystem::path& sample) {
    marketdata::PriceStore store;
    const panel::PanelState state = panel::run_startup(store, sample, kToday);
    const panel::WindowDesign& window = panel::window_design();
    const panel::ControlState& window_state = state[window.name];
    std::ostringstream out;
    out << kNotice << "#pragma once\n\n#include \"bench/panel_peer.h\"\n\nnamespace panelpeer {\n\n";
    out << "inline constexpr Window kWindow{" << literal(window.name) << ", " << literal(window_state.text)
        << ", " << colour(window_state.back) << ", " << pixels(window.client_width) << ", "
        << pixels(window.client_height) << "};\n\n";
    out << "inline constexpr Control kControls[] = {\n";
    for (const panel::ControlDesign& d : panel::control_table()) {
        const bool picture = d.kind == panel::ControlKind::Picture;
        // Pictures are not looked up in the state. The empty state stands in for them, so their
        // rows get empty texts and kNoColour twice.
        const panel::ControlState shown = picture ? panel::ControlState{} : state[d.name];
        const bool proportional = d.font.family == design::kProportionalGothic;
        std::string image = d.picture;
        // Swaps the folder part for the resource prefix: art/title.png would become
        // :/peer/title.png. Without a slash, npos + 1 wraps to 0 and the prefix is simply put in
        // front. The empty name of a control without a picture has to stay empty, hence the test.
        if (!image.empty()) image.replace(0, image.find_last_of('/') + 1, ":/peer/");
        // The values initialise panelpeer::Control by position, with the inner braces for its
        // Font, so a member added or moved there must be added or moved here too.
        out << "    {" << kind_name(d.kind) << ", " << literal(d.name) << ", " << literal(shown.text) << ", "
            << literal(shown.tooltip) << ", " << pixels(d.left) << ", " << pixels(d.top) << ", "
            << pixels(d.width) << ", " << pixels(d.height) << ", " << alignment_name(d.alignment) << ", {"
            << (proportional ? "true" : "false") << ", " << exact(d.font.points) << ", "
            << (d.font.bold ? "true" : "false") << "}, " << colour(shown.back) << ", " << colour(shown.fore)
            << ", " << literal(image) << "},\n";
    }
    out << "};\n\n}  // namespace panelpeer\n";
    return out.str();
}

// Loads the chart model into a store of its own, apart from the panel's, and writes its parts one
// after the other as constant arrays.
std::string chart_table(const std::filesystem::path& sample) {
    marketdata::PriceStore store;
    const chart::ChartData data = chart::load_chart_data(store, sample, kToday);
    std::ostringstream out;
    out << kNotice << "#pragma once\n\n#include \"bench/chart_peer.h\"\n\nnamespace chartpeer {\n\n";
    out << "inline constexpr const char* kTitle = " << literal(chart::price_title(data)) << ";\n";
    // back() must not be called on an empty list, so without candles the readout is an empty text.
    out << "inline constexpr const char* kReadout = "
        << literal(data.candles.empty() ? std::string() : chart::readout(data.candles.back())) << ";\n";
    out << "inline constexpr const char* kTrendName = " << literal("トレンド（週足）" + data.trend_mark)
        << ";\n\n";
    out << "inline constexpr Band kBands[] = {\n";
    // The side is taken from strikes::kBands by the same index, so both lists must have the same
    // order and data.bands must not be the longer one.
    for (std::size_t i = 0; i < data.bands.size(); ++i)
        out << "    {" << exact(data.bands[i].price) << ", "
            << literal(data.bands[i].price_text + "  " + data.bands[i].strike_text) << ", "
            << (strikes::kBands[i].side == strikes::OptionSide::Call ? "true" : "false") << "},\n";
    out << "};\n\ninline constexpr SqDay kSqDays[] = {\n";
    for (const chart::SqMarker& marker : chart::sq_markers(data))
        out << "    {" << marker.date << ", " << literal(marker.name) << ", " << literal(marker.label)
            << "},\n";
    out << "};\n\ninline constexpr Candle kCandles[] = {\n";
    for (const chart::Candle& c : data.candles)
        out << "    {" << c.date << ", " << exact(c.open) << ", " << exact(c.high) << ", " << exact(c.low)
            << ", " << exact(c.close) << "},\n";
    // Each optional value becomes a flag and a number. A missing one is written as false and zero,
    // so a reader has to test the flag before using the number.
    out << "};\n\ninline constexpr Week kWeeks[] = {\n";
    for (const chart::WeekPoint& week : data.weeks)
        out << "    {" << week.date << ", " << (week.composite_index ? "true" : "false") << ", "
            << exact(week.composite_index.value_or(0)) << ", " << (week.trend ? "true" : "false") << ", "
            << exact(week.trend.value_or(0)) << "},\n";
    out << "};\n\n";
    // The expected-move cone from the latest close to the SQ days, if the
    // odds have a volatility.
    const odds::RiskReport& risk = data.risk;
    out << "inline constexpr ConeStart kConeStart{" << marketdata::date_number(risk.close_date) << ", "
        << exact(risk.close) << ", " << (risk.hv20 ? "true" : "false") << "};\n\n";
    out << "inline constexpr ConePoint kCone[] = {\n";
    for (const odds::SqOdds& sq : risk.sq) {
        // An SQ day without a sigma range still gets its row, with zeros for the bounds; the flag
        // in kConeStart tells whether hv20 was there.
        const odds::PriceRange none{0, 0};
        const odds::PriceRange one = sq.one_sigma.value_or(none), two = sq.two_sigma.value_or(none);
        out << "    {" << marketdata::date_number(sq.date) << ", " << exact(one.low) << ", "
            << exact(one.high) << ", " << exact(two.low) << ", " << exact(two.high) << "},\n";
    }
    const chart::RiskTable table = chart::risk_table(data);
    // The cells are a flat list in which each carries its own row and column, so the size of the
    // grid is written separately.
    out << "};\n\ninline constexpr int kRiskRows = " << table.rows
        << ";\ninline constexpr int kRiskColumns = " << table.columns << ";\n\n";
    out << "inline constexpr RiskCell kRiskCells[] = {\n";
    for (const chart::RiskCell& cell : table.cells)
        out << "    {" << cell.row << ", " << cell.column << ", " << literal(cell.text) << ", "
            << literal(cell.tooltip) << ", " << alignment_name(cell.alignment) << ", "
            << (cell.heading ? "true" : "false") << ", " << (cell.ingredient ? "true" : "false") << ", "
            << cell.rows << ", " << cell.columns << "},\n";
    out << "};\n\ninline constexpr const char* kRiskNote = " << literal(odds::kRiskNote) << ";\n\n";
    out << "inline constexpr ReliabilityPoint kReliability[] = {\n";
    for (const chart::ReliabilityPoint& point : chart::reliability_points(data))
        out << "    {" << exact(point.said) << ", " << exact(point.happened) << ", " << point.count << "},\n";
    out << "};\n\ninline constexpr const char* kReliabilityNote = " << literal(chart::reliability_note(data))
        << ";\n";
    // Exactly two choices are written; a longer list needs another entry here.
    out << "inline constexpr const char* kReliabilityChoices[] = {" << literal(chart::kReliabilityChoices[0])
        << ", " << literal(chart::kReliabilityChoices[1]) << "};\n\n";
    out << "}  // namespace chartpeer\n";
    return out.str();
}

// Opened in binary so that the comparison sees the bytes unchanged. A file that cannot be opened
// gives an empty text, which --check then reports as stale.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace

// Ends with 2 on wrong usage, 1 when --check finds a stale header, and 0 otherwise.
int main(int argc, char** argv) {
    const bool check = argc == 4 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 3 && !check) {
        std::cerr << "usage: make-peer-tables [--check] SAMPLE_FOLDER BENCH_FOLDER\n";
        return 2;
    }
    // Counting from the end finds the folders with or without --check: arguments 1 and 2, or 2 and
    // 3.
    const std::filesystem::path sample = argv[argc - 2];
    const std::filesystem::path bench = argv[argc - 1];
    // Both texts are complete before the loop touches a file, so an exception from either table
    // leaves both headers as they were.
    const std::pair<const char*, std::string> tables[] = {
        {"panel_peer_controls.h", panel_table(sample)},
        {"chart_peer_data.h", chart_table(sample)},
    };
    int stale = 0;
    for (const auto& [name, text] : tables) {
        const std::filesystem::path path = bench / name;
        if (!check) {
            marketdata::write_file(path, text);
        } else if (read_file(path) != text) {
            // The loop goes on after a mismatch, so one run names both headers if both are stale.
            std::cerr << path.string() << " is not what make-peer-tables writes: run make-peer-tables "
                      << sample.string() << " " << bench.string() << "\n";
            ++stale;
        }
    }
    return stale == 0 ? 0 : 1;
}
