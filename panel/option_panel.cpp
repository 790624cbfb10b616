/*
 * Fills a plain panel state with texts, tooltips and colours. Start-up takes the design state,
 * does one combined read and overwrites controls by name; the manual recalculation later rewrites
 * the same band rows through a shared helper. The close date stored at start-up is what a later
 * day change measures age against, so run_startup has to come before new_day.
 */
#include "panel/option_panel.h"

#include <cmath>

#include "numbers/numeric.h"
#include "panel/countdowns.h"
#include "panel/typed_price.h"
#include "startup/close_texts.h"
#include "startup/startup_read.h"

namespace panel {

const char* const kTooLargeMessage = "入力された価格が大きすぎて計算できません。";
const char* const kChartLaunchFailedMessage = "オプションチャート画面（JQChart2）を起動できませんでした。";

namespace {

using marketdata::PriceStore;
using numbers::format_pattern;

// The band rows in the order the panel fills them; only the two date-bearing
// texts differ between the start-up and the manual recalculation.
void write_band_rows(PanelState& state, const strikes::BandTexts& texts, const std::string& date_text,
                     const std::string& counted_from_text) {
    // Label2(3) is the close date, so the price labels skip it: i = 2 writes Label2(2) and i = 3
    // writes Label2(4).
    for (std::size_t i = 0; i < 3; ++i) state[kBandPriceLabels[i]].text = texts.prices[i];
    state[kCloseDateLabel].text = date_text;
    // Replaces whatever was typed with the base text of the bands, so the next recalculation reads
    // that text.
    state[kTypedPriceBox].text = texts.base;
    for (std::size_t i = 3; i < 6; ++i) state[kBandPriceLabels[i]].text = texts.prices[i];
    for (std::size_t i = 0; i < 6; ++i) state[kStrikeLabels[i]].text = texts.strikes[i];
    state[kCountedFromLabel].text = counted_from_text;
    for (std::size_t i = 0; i < kWidthLabels.size(); ++i) state[kWidthLabels[i]].text = texts.widths[i];
}

// The bands `bands` of the newest daily close and its date.
void fill_from_close(PanelState& state, const PriceStore& daily, const strikes::BandTexts& bands) {
    const double date = daily.date_number[marketdata::to_index(daily.last_index)];
    write_band_rows(state, bands, startup::close_date_caption(date),
                    startup::close_date_caption(date) + "から起算し");
}

void write_countdowns(PanelState& state, const std::array<CountdownLine, 3>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ControlState& label = state[kCountdownLabels[i]];
        label.text = lines[i].caption;
        label.tooltip = lines[i].tooltip;
    }
}

}  // namespace

void SQCalc(PanelState& state, const std::string& data_folder, std::chrono::year_month_day today) {
    // All three lines are computed before the first label is written, so an exception on the way
    // leaves the old countdowns in place.
    write_countdowns(state, sq_countdowns(data_folder, today));
}

void new_day(PanelState& state, const std::string& data_folder, std::chrono::year_month_day today) {
    SQCalc(state, data_folder, today);
    state.old_data_notice = startup::old_data_notice(state.close_date, today, data_folder);
}

PanelState run_startup(PriceStore& store, const std::filesystem::path& working_folder,
                       std::chrono::year_month_day today) {
    PanelState state = design_state();
    // Centring the window is the window's own business; it holds no state.
    state[kChartButton].back = design::kAccentBack;
    // The state is still a local here, so a failed read throws before the caller gets a partly
    // filled panel.
    const startup::StartupRead read = startup::read_startup(store, working_folder, today);
    state.sample_data = read.sample_data;
    write_countdowns(state, countdown_lines(read.sq_days, today));
    fill_from_close(state, read.daily, read.bands);

    state.close_date =
        marketdata::date_of_number(read.daily.date_number[marketdata::to_index(read.daily.last_index)]);
    state.old_data_notice = startup::old_data_notice(state.close_date, today, read.calendar);

    const startup::WeeklyIndicators& weekly = read.weekly;
    // The index is the last one of the caller's store after the read, not that of read.daily,
    // which is a separate store. Rounding down makes 56.9 show as 56.
    const float points = std::floor(weekly.composite_index[marketdata::to_index(store.last_index)]);
    state[kCompositeIndexLabel].text =
        "＜参考＞総合指数（週足）" + format_pattern(points, "##0") + "ポイント";
    state[kTrendLabel].text = "　　　　トレンド（週足）" + weekly.trend_mark;
    return state;
}

RecalcResult command1_click(PanelState& state) {
    const TypedPrice typed = read_typed_price(state[kTypedPriceBox].text);
    if (typed.kind == TypedPrice::TooLarge) return RecalcResult::TooLarge;
    strikes::BandTexts texts;
    try {
        // Text that is not a number counts as 0. The result goes into a local first, so an
        // ArithmeticError returns with the state untouched.
        texts = strikes::band_texts(typed.kind == TypedPrice::Number ? typed.value : 0.0f);
    } catch (const numbers::ArithmeticError&) {
        return RecalcResult::TooLarge;
    }
    write_band_rows(state, texts, "手動算出値", "手動算出値から起算して");
    // Neither a further recalculation nor new_day puts the design colours back, so the marks stay
    // once set.
    state[kCloseDateLabel].back = design::kManualMarkBack;
    state[kCountedFromLabel].back = design::kManualMarkBack;
    return RecalcResult::Done;
}

}  // namespace panel
