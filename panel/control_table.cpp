/*
 * Holds the panel's design as data: one entry per control with its place, size, text, font and
 * colours. The small helpers at the top make the recurring kinds of control, build_table() strings
 * them together from the banner down to the countdown lines, and control_table() builds the list
 * once and shares it. control_design() and holds_figures() answer questions about a control by its
 * name.
 */
#include "panel/control_table.h"

#include <algorithm>
#include <stdexcept>

#include "strikes/bands.h"

namespace panel {

namespace {

using design::Alignment;

// The base of every control here but the pictures. Callers that need a box, a button, a colour or
// a tooltip change the returned copy, so a default set here reaches them all.
ControlDesign label(std::string name, std::string text, int left, int top, int width, int height,
                    Alignment alignment) {
    return {std::move(name), ControlKind::Label, std::move(text), left,         top, width, height,
            alignment,       design::kRowFont,   std::nullopt,    std::nullopt, "",  ""};
}

ControlDesign heading(std::string name, int left, int top) {
    ControlDesign d = label(std::move(name), "狙える権利行使価格帯", left, top, 2625, 285, Alignment::Left);
    d.font = design::kHeadingFont;
    d.back = design::kHeadingBack;
    d.fore = design::kText;
    return d;
}

// Differs from heading() in its text, its width and its colours, and it keeps the row font.
ControlDesign warning(std::string name, int left, int top) {
    ControlDesign d = label(std::move(name), "警告　接近しすぎ", left, top, 2535, 285, Alignment::Left);
    d.back = design::kWarningBack;
    d.fore = design::kWarningFore;
    return d;
}

// The six band rows from 15 % above to 20 % below, beside the strike rule's
// bands: where each stands, its strike's design text and the mark after it.
struct BandRow {
    int top;
    const char* strike_text;
    const char* mark;
    bool warning;
};
// The rows stand 540 apart, except between 3060 and 4140, where the gap leaves room for the row of
// the close and the typed price at 3600. The numbers in the mark names do not follow the row
// order, so they are spelled out. The two rows next to the gap carry the warning.
constexpr std::array<BandRow, 6> kBandRows = {{
    {1980, "コール  10750", "Label6(2)", false},
    {2520, "コール　10750", "Label6(3)", false},
    {3060, "コール　10750", "Label6(0)", true},
    {4140, "プット　10750", "Label6(1)", true},
    {4680, "プット　10750", "Label6(4)", false},
    {5220, "プット　10750", "Label6(5)", false},
}};

// Band row `i`: the band's caption, its price and strike, and the mark.
void add_band_row(std::vector<ControlDesign>& t, std::size_t i) {
    // The index `i` is shared by kBandRows, the strike rule's bands and the three arrays of label
    // names. They must all keep the same order, or a caption would stand beside another band's
    // price.
    const BandRow& row = kBandRows[i];
    t.push_back(
        label(kBandCaptionLabels[i], strikes::kBands[i].caption, 1440, row.top, 825, 375, Alignment::Right));
    t.push_back(label(kBandPriceLabels[i], "10500", 2610, row.top, 2535, 375, Alignment::Centre));
    t.push_back(label(kStrikeLabels[i], row.strike_text, 5490, row.top, 2625, 375, Alignment::Left));
    t.push_back(row.warning ? warning(row.mark, 8280, row.top) : heading(row.mark, 8280, row.top));
}

// The countdown lines share all but name, text and height on the panel.
ControlDesign countdown(std::string name, std::string text, int top) {
    ControlDesign d = label(std::move(name), std::move(text), 6480, top, 4965, 285, Alignment::Left);
    d.back = design::kCountdownBack;
    return d;
}

std::vector<ControlDesign> build_table() {
    using enum Alignment;
    std::vector<ControlDesign> t;
    t.push_back({"Image1", ControlKind::Picture, "", 270, -90, 10860, 1800, Left, design::kRowFont,
                 std::nullopt, std::nullopt, "", ":/panel/banner.png"});
    // Lies within the rectangle of Image1 and comes after it in the table.
    t.push_back({"Image2", ControlKind::Picture, "", 2970, 450, 5595, 510, Left, design::kRowFont,
                 std::nullopt, std::nullopt, "", ":/panel/title.png"});

    for (std::size_t i = 0; i < 3; ++i) add_band_row(t, i);
    t.push_back(label("Label1(3)", "日経平均", 1440, 3600, 1275, 375, Right));
    t.push_back(label(kCloseDateLabel, "xxxx年xx月xx日付終値", 3060, 3600, 3255, 375, Centre));

    // Made as a label first and then given its kind and tooltip, as the buttons below are.
    ControlDesign text_box = label(kTypedPriceBox, "XXXXX", 6660, 3600, 1545, 375, Centre);
    text_box.kind = ControlKind::TextBox;
    text_box.tooltip = "手入力で変更出来ます。";
    t.push_back(text_box);

    t.push_back(label("Label3(3)", "円", 8190, 3600, 465, 375, Left));

    ControlDesign recalc =
        label(kRecalcButton, "手動算出", 8910, 3600, design::kButtonWidth, design::kButtonHeight, Centre);
    recalc.kind = ControlKind::Button;
    recalc.font = design::kButtonFont;
    recalc.back = design::kButtonBack;
    recalc.tooltip = "再計算します。";
    t.push_back(recalc);

    // The lower three bands follow the middle row, so the table runs down the panel in the order
    // it is seen.
    for (std::size_t i = 3; i < 6; ++i) add_band_row(t, i);

    ControlDesign chart =
        label(kChartButton, "オプションチャート画面", 7830, 5760, 2985, design::kTallButtonHeight, Centre);
    chart.kind = ControlKind::Button;
    chart.font = {design::kProportionalGothic, 14.25, true};
    chart.back = design::Rgb{255, 255, 0};  // replaced at load
    t.push_back(chart);

    // The xxxx in this and the following texts stands where a figure goes; holds_figures() lists
    // the labels concerned.
    t.push_back(label(kCountedFromLabel, "xxxx年xx月xx日付終値から起算し", 1440, 6210, 4965, 375, Left));
    t.push_back(label("Label4(1)", "3%の変動幅は", 1440, 6750, 2175, 375, Right));
    t.push_back(label(kWidthLabels[0], "xxxx円", 3870, 6750, 1095, 375, Right));
    t.push_back(
        label(kCompositeIndexLabel, "＜参考＞総合指数（週足）xxポイント", 6030, 6750, 5505, 375, Left));
    t.push_back(label("Label4(2)", "5%の変動幅は", 1440, 7290, 2175, 375, Right));
    t.push_back(label(kWidthLabels[1], "xxxx円", 3870, 7290, 1095, 375, Right));
    t.push_back(label(kTrendLabel, "　　　　トレンド（週足）xx", 6030, 7290, 5505, 375, Left));
    t.push_back(label("Label4(3)", "10%の変動幅は", 1440, 7830, 2175, 375, Right));
    t.push_back(label(kWidthLabels[2], "xxxx円", 3870, 7830, 1095, 375, Right));
    t.push_back(countdown(kCountdownLabels[0], "当限SQまで残り     xx日です。", 7830));
    t.push_back(countdown(kCountdownLabels[1], "翌限月SQまで残り   xx日です。", 8280));
    t.push_back(countdown(kCountdownLabels[2], "翌々限月SQまで残り xx日です。", 8730));
    return t;
}

}  // namespace

const WindowDesign& window_design() {
    // The name is also the key under which the panel's state holds the window's caption, so it is
    // more than a label.
    static const WindowDesign window{"frm225option", "日経２２５オプションルミカ", design::kWindowBack,
                                     design::kPanelWidth, design::kPanelHeight};
    return window;
}

const std::vector<ControlDesign>& control_table() {
    // Built on the first call, which C++ guarantees to happen once even with several threads.
    // References into it stay valid until the program ends.
    static const std::vector<ControlDesign> table = build_table();
    return table;
}

const ControlDesign& control_design(const std::string& name) {
    // Goes through the table in order and compares whole names, so "Label1" does not find
    // "Label1(3)". An unknown name throws instead of returning a default, which shows a misspelt
    // name at once.
    for (const ControlDesign& d : control_table())
        if (d.name == name) return d;
    throw std::out_of_range("no control named " + name);
}

bool holds_figures(std::string_view name) {
    // Generic, because the name lists differ in length and so in type. Comparing with a
    // string_view compares the characters, not the addresses of the names.
    const auto in = [name](const auto& names) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // Band captions, marks, buttons and pictures are not listed and give false, and so does a name
    // that no control has: unlike control_design(), this does not throw. A new label that shows a
    // computed figure must be added here.
    return in(kBandPriceLabels) || in(kStrikeLabels) || in(kWidthLabels) || in(kCountdownLabels) ||
           in(std::array{kCloseDateLabel, kTypedPriceBox, kCountedFromLabel, kCompositeIndexLabel,
                         kTrendLabel});
}

}  // namespace panel
