// option225-text run as a user would: the panel's texts, its manual
// recalculation and what it says of the data on standard error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "design/design.h"
#include "marketdata/data_writer.h"
#include "marketdata/sample_data.h"
#include "panel/option_panel.h"
#include "tests/support/panel_folder.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace panel;
using namespace std::chrono;

using testsupport::bar;
using testsupport::PanelFolder;
using testsupport::rising_weeks;

// The panel's start-up on a working folder, as the tool's runs start it.
PanelState started(const PanelFolder& folder, year_month_day today = 2024y / March / 5d) {
    marketdata::PriceStore store;
    return run_startup(store, folder.folder.path, today);
}

// option225-text, run as a user would, in a prepared working folder with
// today fixed, at 2024-03-05 unless given.
testsupport::ProgramRun run_text_tool(const std::filesystem::path& folder,
                                      const std::vector<std::string>& arguments,
                                      const std::string& today = "2024-03-05") {
    return testsupport::run_program(
        {.program = OPTION225_TEXT, .arguments = arguments, .folder = folder, .today = today});
}

TEST(TextTool, JsonHoldsEveryControlWithTextAndItsColours) {
    PanelFolder fixture({bar(28698.26f)}, rising_weeks(40));
    const testsupport::ProgramRun run = run_text_tool(fixture.folder.path, {"--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "（2021/01/14 までのデータです：最新ではありません）\n");
    const nlohmann::json json = nlohmann::json::parse(run.out);

    std::vector<std::string> names = {"frm225option", "Text1",     "Command1",
                                      "Command2",     "Label7(0)", "Label7(1)"};
    const std::pair<const char*, int> arrays[] = {{"Label1", 7}, {"Label2", 7}, {"Label3", 7}, {"Label4", 4},
                                                  {"Label5", 3}, {"Label6", 6}, {"Label8", 3}};
    for (const auto& [label, count] : arrays)
        for (int i = 0; i < count; ++i) names.push_back(std::string(label) + "(" + std::to_string(i) + ")");
    EXPECT_EQ(json.size(), names.size());
    for (const std::string& name : names) {
        ASSERT_TRUE(json.contains(name)) << name;
        for (const char* key : {"text", "tooltip", "backColor", "foreColor"})
            EXPECT_TRUE(json[name].contains(key));
    }
    EXPECT_EQ(json["frm225option"]["text"], "日経２２５オプションルミカ");
    EXPECT_EQ(json["frm225option"]["backColor"], "#C0FFC0");
    EXPECT_EQ(json["Command2"]["backColor"], "#FF9DE9");
    EXPECT_EQ(json["Label6(0)"]["foreColor"], "#FF0000");
    EXPECT_EQ(json["Label2(0)"]["backColor"], nullptr);
    EXPECT_EQ(json["Label2(0)"]["text"], "33003");
    EXPECT_EQ(json["Label8(1)"]["text"], "翌限月SQまで残り   38日です。");  // today is 2024-03-05
    EXPECT_EQ(json["Label8(1)"]["tooltip"], "SQ日は2024/04/12です。");
    EXPECT_EQ(json["Text1"]["tooltip"], "手入力で変更出来ます。");
}

TEST(TextTool, RecalcTypesAndClicksInOrder) {
    PanelFolder fixture({bar(30000)}, rising_weeks(40));
    testsupport::ProgramRun run =
        run_text_tool(fixture.folder.path, {"--json", "--recalc", "28698.26", "--recalc", "28698"});
    ASSERT_EQ(run.status, 0) << run.err;
    nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["Label2(6)"]["text"], "22958");
    EXPECT_EQ(json["Label2(3)"]["text"], "手動算出値");
    EXPECT_EQ(json["Label2(3)"]["backColor"], "#FFFF00");

    run = run_text_tool(fixture.folder.path, {"--recalc", "1e39"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string(kTooLargeMessage) + "\n");

    run = run_text_tool(fixture.folder.path, {});
    ASSERT_EQ(run.status, 0);
    EXPECT_THAT(run.out, testing::HasSubstr("日経平均  2021年01月14日付終値  [30000]  円  <手動算出>"));
}

TEST(TextTool, StartupFailurePrintsOneLineAndExitsWithOne) {
    PanelFolder fixture({bar(27000)}, rising_weeks(10));
    marketdata::write_file(fixture.data / "date.day", "210101\n");
    const testsupport::ProgramRun run = run_text_tool(fixture.folder.path, {"--json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "./data/date.day: 日付が 1 個しかありません (300 個必要です)\n");
}

// The sample's prices with and without its marker: the start-up marks the
// sample, and option225-text says so on standard error alone; what it prints
// is the same as on real data, in both forms.
TEST(TextTool, TheSampleSaysSoOnStandardErrorAndPrintsAsRealData) {
    const std::filesystem::path sample = OPTION225_SAMPLE_FOLDER;
    testsupport::TempFolder real;
    std::filesystem::copy(sample, real.path, std::filesystem::copy_options::recursive);
    ASSERT_TRUE(std::filesystem::remove(real.path / "data" / marketdata::kSampleMarkerName));

    marketdata::PriceStore store;
    EXPECT_TRUE(run_startup(store, sample, 2026y / December / 13d).sample_data);
    EXPECT_FALSE(run_startup(store, real.path, 2026y / December / 13d).sample_data);
    EXPECT_FALSE(started(PanelFolder({bar(30000)}, rising_weeks(40))).sample_data);

    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"--json"}}) {
        const testsupport::ProgramRun on_sample = run_text_tool(sample, arguments);
        const testsupport::ProgramRun on_real = run_text_tool(real.path, arguments);
        ASSERT_EQ(on_sample.status, 0) << on_sample.err;
        ASSERT_EQ(on_real.status, 0) << on_real.err;
        EXPECT_EQ(on_sample.err, std::string(design::kSampleDataNotice) + "\n");
        EXPECT_EQ(on_real.err, "");
        EXPECT_EQ(on_sample.out, on_real.out);
        EXPECT_THAT(on_real.out, testing::HasSubstr("日経２２５オプションルミカ"));
        EXPECT_THAT(on_real.out, testing::Not(testing::HasSubstr("サンプル")));
    }
}

// A close more than five trading days before today: option225-text says so
// on standard error with the close's date, in both its forms, and prints the
// same figures; a start-up that fails prints its one line alone.
TEST(TextTool, OldDataSaysSoOnStandardErrorWithItsDate) {
    const std::string notice = "（2024/06/11 までのデータです：最新ではありません）\n";
    struct Case {
        std::string today;
        std::vector<std::string> arguments;
        std::string err;
    };
    const Case cases[] = {
        {"2024-06-11", {}, ""},
        // Five trading days after the Tuesday's close, then six.
        {"2024-06-18", {}, ""},
        {"2024-06-19", {}, notice},
        {"2024-07-11", {}, notice},
        {"2024-07-11", {"--risk"}, notice},
        {"2024-06-18", {"--risk"}, ""},
    };
    PanelFolder fixture({bar(30000)}, rising_weeks(40), 240611);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today + (c.arguments.empty() ? "" : " " + c.arguments.front()));
        const testsupport::ProgramRun run = run_text_tool(fixture.folder.path, c.arguments, c.today);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, c.err);
        EXPECT_THAT(run.out,
                    testing::HasSubstr(c.arguments.empty() ? "2024年06月11日付終値  [30000]" : "30000"));
    }
    EXPECT_EQ(started(fixture, 2024y / July / 11d).old_data_notice,
              "（2024/06/11 までのデータです：最新ではありません）");
    EXPECT_EQ(started(fixture, 2024y / June / 18d).old_data_notice, "");

    std::filesystem::remove(marketdata::price_file(fixture.data, marketdata::kWeekly, 1004));
    const testsupport::ProgramRun failed = run_text_tool(fixture.folder.path, {}, "2024-07-11");
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "./data/w/1/w1004: ファイルが見つかりません\n");
}

}  // namespace
