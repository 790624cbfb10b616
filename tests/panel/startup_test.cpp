/*
 * Checks the panel's start-up as a whole, from a folder of price files, a holiday list and a
 * driver file to the finished control texts. run_startup takes the newest daily close for the
 * bands, the weekly series for the index and trend, and the given day for the countdowns. Any file
 * it cannot use ends the start with an exception that names the file or the bad entry.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "marketdata/data_writer.h"
#include "panel/option_panel.h"
#include "tests/support/panel_folder.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace panel;
using namespace std::chrono;

using testsupport::bar;
using testsupport::rising_weeks;

// The panel's working folder, started in this process.
struct PanelFixture : testsupport::PanelFolder {
    using PanelFolder::PanelFolder;

    // Each start gets a new store, so a test can change files and start again without prices left
    // over from the run before.
    PanelState start(year_month_day today = 2024y / March / 5d) {
        marketdata::PriceStore store;
        return run_startup(store, folder.path, today);
    }
};

TEST(Startup, FillsThePanelFromTheNewestDailyClose) {
    PanelFixture fixture({bar(27000), bar(28000), bar(28698.26f)}, rising_weeks(40));
    const PanelState state = fixture.start();
    // The date is that of the newest daily record and does not depend on today, which is
    // 2024/03/05 here and moves only the countdowns.
    EXPECT_EQ(state["Label2(3)"].text, "2021年01月14日付終値");
    EXPECT_EQ(state["Label4(0)"].text, "2021年01月14日付終値から起算し");
    EXPECT_EQ(state["Text1"].text, "28698");
    EXPECT_EQ(state["Label2(0)"].text, "33003");
    EXPECT_EQ(state["Label3(6)"].text, "プット    23000");
    EXPECT_EQ(state["Label5(1)"].text, "1435円");
    EXPECT_EQ(state["Command2"].back, design::kAccentBack);
    EXPECT_EQ(state["Label8(0)"].text, "当限SQまで残り      3日です。");
    EXPECT_EQ(state["Label8(0)"].tooltip, "SQ日は2024/03/08です。");
    // The third SQ day is 2024/05/10, the second Friday of May: 26 days left in March, 30 in April
    // and 10 in May make 66.
    EXPECT_EQ(state["Label8(2)"].text, "翌々限月SQまで残り 66日です。");
    EXPECT_THAT(state["Label7(0)"].text, testing::MatchesRegex("＜参考＞総合指数（週足）[0-9]+ポイント"));
    // Closes rising faster every week: the highs stand further above the
    // average every week.
    EXPECT_EQ(state["Label7(1)"].text, "　　　　トレンド（週足）↑");

    const PanelState design = design_state();
    for (const auto& [name, control] : state.controls)
        if (name.starts_with("Label1") || name.starts_with("Label6") || name == "Label3(3)" ||
            (name.starts_with("Label4") && name != "Label4(0)")) {
            EXPECT_EQ(control, design[name]) << name;
        }
    // The texts the data writes are the ones a view leaves blank before a folder is read.
    for (const auto& [name, control] : state.controls) {
        // This holds in both directions: a control marked as holding figures must differ from its
        // design, and one that is not marked must match it. A new text filled from data therefore
        // needs holds_figures to know its name.
        if (name != window_design().name) {
            EXPECT_EQ(holds_figures(name), control.text != design[name].text) << name;
        }
    }
}

TEST(Startup, ShortWeeklySeriesShowsZeroPointsAndNoTrend) {
    // One weekly record: the composite index is never computed and the trend
    // series stay 0.
    PanelFixture fixture({bar(27000)}, {bar(27000)});
    const PanelState state = fixture.start();
    EXPECT_EQ(state["Label7(0)"].text, "＜参考＞総合指数（週足）0ポイント");
    // With the last three trend values all 0 the series neither rises nor falls, which gives the
    // level mark.
    EXPECT_EQ(state["Label7(1)"].text, "　　　　トレンド（週足）－");
}

TEST(Startup, FailuresNameTheFile) {
    PanelFixture fixture({bar(27000)}, rising_weeks(10));
    const std::filesystem::path data = fixture.data;
    std::filesystem::remove(data / "holidays");
    EXPECT_THAT([&] { fixture.start(); }, testing::ThrowsMessage<std::exception>(
                                              testing::HasSubstr("holidays: ファイルが見つかりません")));
    marketdata::write_file(data / "holidays", "4/31\n");
    EXPECT_THAT([&] { fixture.start(); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("\"4/31\"")));
    // An empty list is valid and means no holidays, so the weekly file removed next is the only
    // fault left.
    marketdata::write_file(data / "holidays", "");
    std::filesystem::remove(marketdata::price_file(data, marketdata::kWeekly, 1004));
    EXPECT_THAT([&] { fixture.start(); }, testing::ThrowsMessage<std::exception>(
                                              testing::HasSubstr("w/1/w1004: ファイルが見つかりません")));
    // The weekly file is still missing here, so getting the driver's message shows that the driver
    // file is read first.
    std::filesystem::remove(fixture.folder.path / "driver");
    EXPECT_THAT([&] { fixture.start(); }, testing::ThrowsMessage<std::exception>(
                                              testing::HasSubstr("driver: ファイルが見つかりません")));
}

TEST(Startup, ADailyCloseTooLargeForTheBandsIsAnError) {
    // 3e9 fits a float but is already above 2147483647. A typed price like this returns TooLarge,
    // while a stored one throws and names the file, the record and the field.
    PanelFixture fixture({bar(3e9f)}, rising_weeks(10));
    EXPECT_THAT([&] { fixture.start(); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("d/1/d1004: レコード 1 の終値")));
}

}  // namespace
