#include "panel/control_table.h"

#include <algorithm>
#include <stdexcept>

#include "panel/bands.h"

namespace panel {

namespace {

using design::Alignment;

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

ControlDesign warning(std::string name, int left, int top) {
    ControlDesign d = label(std::move(name), "警告　接近しすぎ", left, top, 2535, 285, Alignment::Left);
    d.back = design::kWarningBack;
    d.fore = design::kWarningFore;
    return d;
}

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
    t.push_back({"Image2", ControlKind::Picture, "", 2970, 450, 5595, 510, Left, design::kRowFont,
                 std::nullopt, std::nullopt, "", ":/panel/title.png"});

    t.push_back(label(kBandCaptionLabels[0], kBands[0].caption, 1440, 1980, 825, 375, Right));
    t.push_back(label(kBandPriceLabels[0], "10500", 2610, 1980, 2535, 375, Centre));
    t.push_back(label(kStrikeLabels[0], "コール  10750", 5490, 1980, 2625, 375, Left));
    t.push_back(heading("Label6(2)", 8280, 1980));
    t.push_back(label(kBandCaptionLabels[1], kBands[1].caption, 1440, 2520, 825, 375, Right));
    t.push_back(label(kBandPriceLabels[1], "10500", 2610, 2520, 2535, 375, Centre));
    t.push_back(label(kStrikeLabels[1], "コール　10750", 5490, 2520, 2625, 375, Left));
    t.push_back(heading("Label6(3)", 8280, 2520));
    t.push_back(label(kBandCaptionLabels[2], kBands[2].caption, 1440, 3060, 825, 375, Right));
    t.push_back(label(kBandPriceLabels[2], "10500", 2610, 3060, 2535, 375, Centre));
    t.push_back(label(kStrikeLabels[2], "コール　10750", 5490, 3060, 2625, 375, Left));
    t.push_back(warning("Label6(0)", 8280, 3060));
    t.push_back(label("Label1(3)", "日経平均", 1440, 3600, 1275, 375, Right));
    t.push_back(label(kCloseDateLabel, "xxxx年xx月xx日付終値", 3060, 3600, 3255, 375, Centre));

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

    t.push_back(label(kBandCaptionLabels[3], kBands[3].caption, 1440, 4140, 825, 375, Right));
    t.push_back(label(kBandPriceLabels[3], "10500", 2610, 4140, 2535, 375, Centre));
    t.push_back(label(kStrikeLabels[3], "プット　10750", 5490, 4140, 2625, 375, Left));
    t.push_back(warning("Label6(1)", 8280, 4140));
    t.push_back(label(kBandCaptionLabels[4], kBands[4].caption, 1440, 4680, 825, 375, Right));
    t.push_back(label(kBandPriceLabels[4], "10500", 2610, 4680, 2535, 375, Centre));
    t.push_back(label(kStrikeLabels[4], "プット　10750", 5490, 4680, 2625, 375, Left));
    t.push_back(heading("Label6(4)", 8280, 4680));
    t.push_back(label(kBandCaptionLabels[5], kBands[5].caption, 1440, 5220, 825, 375, Right));
    t.push_back(label(kBandPriceLabels[5], "10500", 2610, 5220, 2535, 375, Centre));
    t.push_back(label(kStrikeLabels[5], "プット　10750", 5490, 5220, 2625, 375, Left));
    t.push_back(heading("Label6(5)", 8280, 5220));

    ControlDesign chart =
        label(kChartButton, "オプションチャート画面", 7830, 5760, 2985, design::kTallButtonHeight, Centre);
    chart.kind = ControlKind::Button;
    chart.font = {design::kProportionalGothic, 14.25, true};
    chart.back = design::Rgb{255, 255, 0};  // replaced at load
    t.push_back(chart);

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
    static const WindowDesign window{"frm225option", "日経２２５オプションルミカ", design::kWindowBack,
                                     design::kPanelWidth, design::kPanelHeight};
    return window;
}

const std::vector<ControlDesign>& control_table() {
    static const std::vector<ControlDesign> table = build_table();
    return table;
}

const ControlDesign& control_design(const std::string& name) {
    for (const ControlDesign& d : control_table())
        if (d.name == name) return d;
    throw std::out_of_range("no control named " + name);
}

bool holds_figures(std::string_view name) {
    const auto in = [name](const auto& names) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    return in(kBandPriceLabels) || in(kStrikeLabels) || in(kWidthLabels) || in(kCountdownLabels) ||
           in(std::array{kCloseDateLabel, kTypedPriceBox, kCountedFromLabel, kCompositeIndexLabel,
                         kTrendLabel});
}

}  // namespace panel
