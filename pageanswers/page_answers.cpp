/*
 * Builds the JSON answers a page draws from: its fixed words, the panel's state after start-up,
 * and the steps of the import dialogue. page_words() needs no folder, while panel_answer() runs
 * the start-up afresh on each call and keeps nothing between calls. The control names sent as
 * roles are the same constants that panel_answer() uses to reach the price box, so page and panel
 * agree on them.
 */
#include "pageanswers/page_answers.h"

#include "design/design.h"
#include "jsontext/json_writer.h"
#include "marketdata/price_store.h"
#include "panel/control_table.h"
#include "panel/option_panel.h"
#include "panel/panel_state.h"

namespace pageanswers {

namespace {

// Writes one member into the object the caller has open, and closes only what it opened itself.
void caption(jsontext::Writer& json, const char* id, const char* text, const char* tooltip) {
    json.key(id);
    json.begin_object();
    json.field("text", text);
    json.field("tooltip", tooltip);
    json.end_object();
}

}  // namespace

// The newline goes in front of a line once there is text before it, so {"a", "b"} gives "a\nb"
// without one at the end, and an empty list gives an empty text.
std::string lines_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// The keys of each object in the order of their names, as the page has
// always had them.
std::string page_words() {
    // The calls below stand in alphabetical order of their keys, by hand; a new key belongs in its
    // place among them.
    jsontext::Writer json;
    json.begin_object();
    json.key("captions");
    json.begin_object();
    caption(json, "actualSize", "100 %", "パネルを画面に合わせず、デスクトップと同じ大きさで表示します。");
    caption(json, "chooseCsvs", importer::kImportFilesCaption,
            "CSV ファイルはページにドロップしても選べます。");
    caption(json, "decline", importer::kDeclineCaption, "");
    caption(json, "importButton", importer::kImportCaption, "");
    caption(json, "openFolder", kOpenFolderCaption,
            "日経平均の価格データのあるフォルダを読むだけで開きます。");
    json.end_object();
    // Quotes the button's caption from its constant, so the hint still names the right button when
    // the caption changes.
    json.field("droppedFolderUnread", std::string("ドロップされたフォルダはこのページでは読めません。「") +
                                          kOpenFolderCaption + "」で開いてください");
    json.field("failurePrefix", kFailurePrefix);
    json.key("roles");
    json.begin_object();
    json.field("chartButton", panel::kChartButton);
    json.field("priceBox", panel::kTypedPriceBox);
    json.field("recalcButton", panel::kRecalcButton);
    json.end_object();
    json.field("title", design::window_title(panel::window_design().caption, false, ""));
    json.end_object();
    return json.text;
}

std::string panel_answer(const std::filesystem::path& working_folder, const std::optional<std::string>& typed,
                         std::chrono::year_month_day today) {
    marketdata::PriceStore store;
    panel::PanelState state = panel::run_startup(store, working_folder, today);
    jsontext::Writer json;
    json.begin_object();
    if (typed) {
        // The text must be in the box before the click, which works on the state. Without `typed`
        // the panel stays as start-up left it.
        state[panel::kTypedPriceBox].text = *typed;
        if (panel::command1_click(state) == panel::RecalcResult::TooLarge)
            json.field("message", panel::kTooLargeMessage);
    }
    json.field("sampleData", state.sample_data);
    // The caption comes from the state, not from the design table, and is read after the click.
    const std::string& caption = state[panel::window_design().name].text;
    json.field("title", design::window_title(caption, state.sample_data, state.old_data_notice));
    // The panel's JSON goes in as the text tool prints it.
    json.key("panel");
    json.json(panel::render_json(state));
    json.end_object();
    return json.text;
}

nlohmann::json import_step_answer(const importer::ImportStep& step) {
    nlohmann::json answer{{"imported", step.written.has_value()}};
    if (!step.report.empty()) answer["report"] = lines_text(step.report);
    // The question, the accept caption and the flags for a yes are sent only when the step asks;
    // otherwise the keys are absent, not empty.
    if (step.next == importer::ImportStep::Next::Ask) {
        answer["question"] = lines_text(step.question);
        answer["accept"] = step.accept;
        answer["yes"] = {{"force", step.request.force}, {"preferLater", step.request.prefer_later}};
    }
    return answer;
}

}  // namespace pageanswers
