#include "pageanswers/page_answers.h"

#include <gtest/gtest.h>

#include "design/design.h"
#include "panel/control_table.h"
#include "tests/support/panel_folder.h"

namespace {

using namespace std::chrono;
using testsupport::bar;
using testsupport::rising_weeks;

const std::string kCaption = "日経２２５オプションルミカ";

nlohmann::json panel_answer(const std::filesystem::path& folder, const std::optional<std::string>& typed,
                            year_month_day today) {
    return nlohmann::json::parse(pageanswers::panel_answer(folder, typed, today));
}

// The page's title is the desktop window's: the caption, the sample's
// notice, the old data's notice.
TEST(PanelAnswer, CarriesTheWindowsFinishedTitle) {
    const testsupport::PanelFolder closed_2021_01_14({bar(27000), bar(28000), bar(28698.26f)},
                                                     rising_weeks(40));
    const struct {
        const char* what;
        std::filesystem::path folder;
        year_month_day today;
        std::string title;
        bool sample;
    } cases[] = {
        {"current", closed_2021_01_14.folder.path, 2021y / January / 15d, kCaption, false},
        {"old", closed_2021_01_14.folder.path, 2024y / March / 5d,
         kCaption + "（2021/01/14 までのデータです：最新ではありません）", false},
        {"sample", OPTION225_SAMPLE_FOLDER, 2026y / December / 14d,
         kCaption + "（サンプルデータ：実際の価格ではありません）", true},
    };
    for (const auto& c : cases) {
        const nlohmann::json answer = panel_answer(c.folder, std::nullopt, c.today);
        EXPECT_EQ(answer["title"], c.title) << c.what;
        EXPECT_EQ(answer["sampleData"], c.sample) << c.what;
        // The title is the window's, which the panel's caption control keeps as designed.
        EXPECT_EQ(answer["panel"]["frm225option"]["text"], kCaption) << c.what;
    }
}

// The one title rule of the desktop windows and the page: the caption, then
// the sample's notice, then the old data's, as the panel and the chart show
// them.
TEST(WindowTitle, IsTheCaptionThenTheSamplesNoticeThenTheOldDatas) {
    const std::string chart = "オプションチャート — 日経平均 (1004)";
    const std::string old = "（2026/12/11 までのデータです：最新ではありません）";
    const struct {
        std::string caption;
        bool sample_data;
        std::string old_data_notice;
        std::string title;
    } cases[] = {
        {kCaption, false, "", "日経２２５オプションルミカ"},
        {kCaption, true, "", "日経２２５オプションルミカ（サンプルデータ：実際の価格ではありません）"},
        {kCaption, true, old,
         "日経２２５オプションルミカ（サンプルデータ：実際の価格ではありません）"
         "（2026/12/11 までのデータです：最新ではありません）"},
        {kCaption, false, old,
         "日経２２５オプションルミカ（2026/12/11 までのデータです：最新ではありません）"},
        {chart, false, "", "オプションチャート — 日経平均 (1004)"},
        {chart, true, "", "オプションチャート — 日経平均 (1004)（サンプルデータ：実際の価格ではありません）"},
        {chart, true, old,
         "オプションチャート — 日経平均 (1004)（サンプルデータ：実際の価格ではありません）"
         "（2026/12/11 までのデータです：最新ではありません）"},
        {"キャプション", true, "（古い）",
         "キャプション（サンプルデータ：実際の価格ではありません）（古い）"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(design::window_title(c.caption, c.sample_data, c.old_data_notice), c.title)
            << c.caption << ' ' << c.sample_data << ' ' << c.old_data_notice;
}

// An empty price box recalculates from 0, as the desktop window's 手動算出
// does; no typed price is the start-up alone.
TEST(PanelAnswer, AnEmptyPriceBoxCountsAsZero) {
    const testsupport::PanelFolder folder({bar(27000), bar(28000), bar(28698.26f)}, rising_weeks(40));
    const year_month_day today = 2021y / January / 15d;
    const nlohmann::json started = panel_answer(folder.folder.path, std::nullopt, today);
    const nlohmann::json empty = panel_answer(folder.folder.path, "", today);
    EXPECT_EQ(started["panel"]["Text1"]["text"], "28698");
    EXPECT_EQ(empty["panel"]["Label2(3)"]["text"], "手動算出値");
    EXPECT_EQ(empty["panel"], panel_answer(folder.folder.path, "0", today)["panel"]);
    EXPECT_FALSE(empty.contains("message"));
    EXPECT_EQ(panel_answer(folder.folder.path, "9999999999999", today)["message"],
              "入力された価格が大きすぎて計算できません。");
}

// The roles name the panel's price box and its two buttons by what they are
// designed as.
TEST(PageWords, NameTheControlsByTheirRoles) {
    const std::string text = pageanswers::page_words();
    const nlohmann::json words = nlohmann::json::parse(text);
    // Each object's keys in the order of their names, as nlohmann::json
    // always wrote them.
    EXPECT_EQ(text, words.dump());
    const auto design_of = [](const std::string& name) {
        for (const panel::ControlDesign& control : panel::control_table())
            if (control.name == name) return control;
        throw std::out_of_range(name);
    };
    const struct {
        const char* role;
        panel::ControlKind kind;
        std::string text;
    } cases[] = {
        {"priceBox", panel::ControlKind::TextBox, "XXXXX"},
        {"recalcButton", panel::ControlKind::Button, "手動算出"},
        {"chartButton", panel::ControlKind::Button, "オプションチャート画面"},
    };
    for (const auto& c : cases) {
        const panel::ControlDesign control = design_of(words["roles"][c.role]);
        EXPECT_EQ(control.kind, c.kind) << c.role;
        EXPECT_EQ(control.text, c.text) << c.role;
    }
    EXPECT_EQ(words["title"], kCaption);
    EXPECT_EQ(words["captions"]["decline"]["text"], "やめる");
}

// A step of the import dialogue as the page takes it: a question comes with
// the request a yes goes on with.
TEST(ImportStepAnswer, GivesTheQuestionAndWhatAYesGoesOnWith) {
    importer::ImportStep ask;
    ask.next = importer::ImportStep::Next::Ask;
    ask.request.force = true;
    ask.question = {"一行目", "二行目"};
    ask.accept = "置き換える";
    EXPECT_EQ(pageanswers::import_step_answer(ask),
              (nlohmann::json{{"imported", false},
                              {"question", "一行目\n二行目"},
                              {"accept", "置き換える"},
                              {"yes", {{"force", true}, {"preferLater", false}}}}));

    importer::ImportStep written;
    written.report = {"このブラウザに取り込みました。", "　日足 1 日分、週足 1 週分、月足 1 か月分"};
    written.written = importer::ImportResult{};
    EXPECT_EQ(pageanswers::import_step_answer(written),
              (nlohmann::json{
                  {"imported", true},
                  {"report", "このブラウザに取り込みました。\n　日足 1 日分、週足 1 週分、月足 1 か月分"}}));
}

}  // namespace
