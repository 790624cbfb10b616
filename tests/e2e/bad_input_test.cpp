// What the data folder may hold, run end to end: each row spoils one thing in
// a good working folder and runs the executables there as a user would. The
// outcome is the panel or one line naming the file, never a crash or a hang,
// and the folder is left exactly as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/folder_snapshot.h"
#include "tests/support/panel_folder.h"
#include "tests/support/program_run.h"
#include "tools/data_writer.h"

namespace {

using datawriter::Record;
using testsupport::bar;
using testsupport::PanelFolder;

// The good folder: three daily records dated 2021-01-12 to 2021-01-14 and 40
// rising weeks.
std::vector<Record> daily() { return {bar(27000), bar(28698.26f), bar(32500)}; }
std::vector<Record> weekly() { return testsupport::rising_weeks(40); }

struct Row {
    std::string name;
    std::function<void(const PanelFolder&)> spoil;  // the one change to the good folder
    std::string today = "2024-03-05";
    // A failure: the file the line names, relative to the working folder, and
    // the rest of the line after "<file>: ".
    std::string file = {}, what = {};
    // The panel: texts it shows, by control name.
    std::map<std::string, std::string> panel = {};
    bool window = false;  // the window program is run as well
};

void write(const std::filesystem::path& path, const std::string& bytes) { datawriter::write_file(path, bytes); }
std::filesystem::path daily_file(const PanelFolder& f) { return datawriter::price_file(f.data, 'd', 1004); }
std::filesystem::path weekly_file(const PanelFolder& f) { return datawriter::price_file(f.data, 'w', 1004); }
std::string dates(std::size_t count) { return datawriter::encode_date_index(std::vector<std::int32_t>(count, 210114)); }

std::string thirty_one_holidays() {
    std::string text;
    for (int day = 1; day <= 31; ++day) text += "1/" + std::to_string(day) + "\n";
    return text;
}

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {.name = "GoodFolder",
         .spoil = [](const PanelFolder&) {},
         .panel = {{"Text1", "32500"},
                   {"Label2(0)", "37375"},
                   {"Label3(0)", "コール    37250"},
                   {"Label2(3)", "2021年01月14日付終値"},
                   {"Label8(0)", "当限SQまで残り      3日です。"},
                   {"Label7(1)", "　　　　トレンド（週足）↑"}}},
        {.name = "NoDriver",
         .spoil = [](const PanelFolder& f) { std::filesystem::remove(f.folder.path / "driver"); },
         .file = "driver",
         .what = "ファイルが見つかりません",
         .window = true},
        {.name = "EmptyDriver",
         .spoil = [](const PanelFolder& f) { write(f.folder.path / "driver", ""); },
         .file = "driver",
         .what = "データフォルダのパスが書かれていません"},
        // The holiday list is the first thing read from the data folder.
        {.name = "DriverNamesAMissingFolder",
         .spoil = [](const PanelFolder& f) { write(f.folder.path / "driver", "missing/\n"); },
         .file = "missing/holidays",
         .what = "ファイルが見つかりません"},
        {.name = "NoDateIndex",
         .spoil = [](const PanelFolder& f) { std::filesystem::remove(f.data / "date.day"); },
         .file = "data/date.day",
         .what = "ファイルが見つかりません"},
        {.name = "DateIndexOf299Items",
         .spoil = [](const PanelFolder& f) { write(f.data / "date.day", dates(299)); },
         .file = "data/date.day",
         .what = "日付が 299 個しかありません (300 個必要です)",
         .window = true},
        {.name = "NonNumericDateItem",
         .spoil = [](const PanelFolder& f) { write(f.data / "date.day", dates(16) + "21O114\n" + dates(283)); },
         .file = "data/date.day",
         .what = "17 番目の日付 \"21O114\" が数値ではありません"},
        {.name = "NoDailyPriceFile",
         .spoil = [](const PanelFolder& f) { std::filesystem::remove(daily_file(f)); },
         .file = "data/d/1/d1004",
         .what = "ファイルが見つかりません"},
        // Half of record 3 is there: it counts as empty, so record 2 of
        // 2021-01-13 is the newest close.
        {.name = "DailyPriceFileCutInRecord3",
         .spoil = [](const PanelFolder& f) { std::filesystem::resize_file(daily_file(f), 2 * 26 + 13); },
         .panel = {{"Text1", "28698"},
                   {"Label2(0)", "33003"},
                   {"Label3(0)", "コール    33000"},
                   {"Label2(6)", "22959"},
                   {"Label2(3)", "2021年01月13日付終値"},
                   {"Label7(1)", "　　　　トレンド（週足）↑"}}},
        {.name = "NaNWeeklyHigh",
         .spoil =
             [](const PanelFolder& f) {
                 std::vector<Record> records = weekly();
                 records[6].high = std::numeric_limits<float>::quiet_NaN();
                 write(weekly_file(f), datawriter::encode_price_records(records));
             },
         .file = "data/w/1/w1004",
         .what = "レコード 7 の高値が有限の数ではありません"},
        {.name = "InfiniteDailyVolume",
         .spoil =
             [](const PanelFolder& f) {
                 std::vector<Record> records = daily();
                 records[1].volume = std::numeric_limits<double>::infinity();
                 write(daily_file(f), datawriter::encode_price_records(records));
             },
         .file = "data/d/1/d1004",
         .what = "レコード 2 の出来高が有限の数ではありません"},
        {.name = "NoHolidays",
         .spoil = [](const PanelFolder& f) { std::filesystem::remove(f.data / "holidays"); },
         .file = "data/holidays",
         .what = "ファイルが見つかりません"},
        {.name = "ThirtyOneHolidays",
         .spoil = [](const PanelFolder& f) { write(f.data / "holidays", thirty_one_holidays()); },
         .file = "data/holidays",
         .what = "休日が 30 個を超えています (31 番目の項目 \"1/31\")",
         .window = true},
        {.name = "April31",
         .spoil = [](const PanelFolder& f) { write(f.data / "holidays", "1/1\n4/31\n"); },
         .file = "data/holidays",
         .what = "2 番目の休日 \"4/31\" は 2024 年の日付になりません"},
        {.name = "BlankLineInHolidays",
         .spoil = [](const PanelFolder& f) { write(f.data / "holidays", "1/1\n\n2/11\n"); },
         .file = "data/holidays",
         .what = "2 番目の休日 \"\" は 2024 年の日付になりません"},
        {.name = "February29InACommonYear",
         .spoil = [](const PanelFolder& f) { write(f.data / "holidays", "1/1\n2/29\n"); },
         .today = "2023-02-01",
         .file = "data/holidays",
         .what = "2 番目の休日 \"2/29\" は 2023 年の日付になりません"},
        {.name = "February29InALeapYear",
         .spoil = [](const PanelFolder& f) { write(f.data / "holidays", "1/1\n2/29\n"); },
         .today = "2024-02-01",
         .panel = {{"Text1", "32500"}, {"Label8(0)", "当限SQまで残り      8日です。"}}},
        // A hand-edited list with blanks around its items; the SQ day 3/8 is listed.
        {.name = "HolidaysWithBlanksAroundItems",
         .spoil = [](const PanelFolder& f) { write(f.data / "holidays", "1/1 \n 3/8 \r\n"); },
         .panel = {{"Text1", "32500"}, {"Label8(0)", "当限SQまで残り      2日です。"}}},
        // All weekly records empty: the trend's smoothing seed lies past the series.
        {.name = "WeeklyStoreWithoutAClose",
         .spoil =
             [](const PanelFolder& f) {
                 write(weekly_file(f), datawriter::encode_price_records(std::vector<Record>(300)));
             },
         .file = "data/w/1/w1004",
         .what = "週足トレンドを計算できません: 終値が一つもありません",
         .window = true},
    };
    return table;
}

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class BadInput : public testing::TestWithParam<Row> {};

TEST_P(BadInput, GivesThePanelOrOneLineNamingTheFileAndChangesNothing) {
    const Row& row = GetParam();
    const PanelFolder folder(daily(), weekly());
    row.spoil(folder);
    e2e::age(folder.folder.path);
    const e2e::FolderSnapshot before = e2e::snapshot(folder.folder.path);

    const testsupport::ProgramRun run = testsupport::run_program(
        {.program = OPTION225_TEXT, .arguments = {"--json"}, .folder = folder.folder.path, .today = row.today});
    if (row.panel.empty()) {
        EXPECT_EQ(run.status, 1) << testsupport::ending(run) << "\n" << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "./" + row.file + ": " + row.what + "\n");
    } else {
        EXPECT_EQ(run.status, 0) << testsupport::ending(run) << "\n" << run.err;
        EXPECT_EQ(run.err, "");
        nlohmann::json json = nlohmann::json::parse(run.out, nullptr, false);
        EXPECT_TRUE(json.is_object()) << run.out;
        if (json.is_object()) {
            for (const auto& [name, text] : row.panel) EXPECT_EQ(json[name]["text"], text) << name;
        }
    }

#ifdef OPTION225_WINDOW_PROGRAM
    if (row.window) {
        // The window is never shown: the program ends on its own with the line.
        const testsupport::TempFolder runtime;
        const testsupport::ProgramRun shown = testsupport::run_program(
            {.program = OPTION225_WINDOW_PROGRAM,
             .folder = folder.folder.path,
             .today = row.today,
             .environment = {"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + runtime.path.string()},
             .limit = std::chrono::seconds(10)});
        EXPECT_EQ(shown.status, 1) << testsupport::ending(shown) << "\n" << shown.err;
        EXPECT_EQ(shown.out, "");
        EXPECT_EQ(shown.err,
                  std::filesystem::canonical(folder.folder.path).string() + "/" + row.file + ": " + row.what + "\n");
    }
#endif

    EXPECT_EQ(e2e::differences(before, e2e::snapshot(folder.folder.path)), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, BadInput, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
