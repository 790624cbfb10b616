#include "pageanswers/page_answers.h"

#include "design/design.h"
#include "marketdata/price_store.h"
#include "panel/control_table.h"
#include "panel/option_panel.h"
#include "panel/panel_state.h"

namespace pageanswers {

namespace {

nlohmann::json caption(const char* text, const char* tooltip) {
    return {{"text", text}, {"tooltip", tooltip}};
}

}  // namespace

std::string lines_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

nlohmann::json page_words() {
    return {{"title", design::window_title(panel::window_design().caption, false, "")},
            {"failurePrefix", kFailurePrefix},
            {"captions",
             {{"openFolder",
               caption(kOpenFolderCaption, "日経平均の価格データのあるフォルダを読むだけで開きます。")},
              {"chooseCsvs",
               caption(importer::kImportFilesCaption, "CSV ファイルはページにドロップしても選べます。")},
              {"importButton", caption(importer::kImportCaption, "")},
              {"decline", caption(importer::kDeclineCaption, "")},
              {"actualSize",
               caption("100 %", "パネルを画面に合わせず、デスクトップと同じ大きさで表示します。")}}},
            {"droppedFolderUnread", std::string("ドロップされたフォルダはこのページでは読めません。「") +
                                        kOpenFolderCaption + "」で開いてください"},
            {"roles",
             {{"priceBox", panel::kTypedPriceBox},
              {"recalcButton", panel::kRecalcButton},
              {"chartButton", panel::kChartButton}}}};
}

std::string panel_answer(const std::filesystem::path& working_folder, const std::optional<std::string>& typed,
                         std::chrono::year_month_day today) {
    marketdata::PriceStore store;
    panel::PanelState state = panel::run_startup(store, working_folder, today);
    nlohmann::json result;
    if (typed) {
        state[panel::kTypedPriceBox].text = *typed;
        if (panel::command1_click(state) == panel::RecalcResult::TooLarge)
            result["message"] = panel::kTooLargeMessage;
    }
    result["sampleData"] = state.sample_data;
    const std::string& caption = state[panel::window_design().name].text;
    result["title"] = design::window_title(caption, state.sample_data, state.old_data_notice);
    // The panel's JSON goes in as the text tool prints it, not read back
    // first: the page's first answer waits on every line of code it runs.
    std::string text = result.dump();
    text.insert(text.size() - 1, ",\"panel\":" + panel::render_json(state));
    return text;
}

nlohmann::json import_step_answer(const importer::ImportStep& step) {
    nlohmann::json answer{{"imported", step.written.has_value()}};
    if (!step.report.empty()) answer["report"] = lines_text(step.report);
    if (step.next == importer::ImportStep::Next::Ask) {
        answer["question"] = lines_text(step.question);
        answer["accept"] = step.accept;
        answer["yes"] = {{"force", step.request.force}, {"preferLater", step.request.prefer_later}};
    }
    return answer;
}

}  // namespace pageanswers
