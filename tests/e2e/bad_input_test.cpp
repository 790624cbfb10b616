// What the data folder may hold, run end to end: each row spoils one thing in
// a good working folder and runs the executables there as a user would. The
// outcome is the panel or one line naming the file, never a crash or a hang,
// and the folder is left exactly as it was. The odds (--risk) fail with the
// panel's line, and where the panel shows they are printed or fail with a
// line of their own.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "marketdata/data_writer.h"
#include "panel/option_panel.h"
#include "tests/e2e/folder_snapshot.h"
#include "tests/support/panel_folder.h"
#include "tests/support/program_run.h"
#ifdef OPTION225_WEB_TEXT
#include "tests/support/web_run.h"
#endif

namespace {

using marketdata::PriceRecord;
using testsupport::bar;
using testsupport::PanelFolder;

// The good folder: three daily records dated 2021-01-12 to 2021-01-14 and 40
// rising weeks.
std::vector<PriceRecord> daily() { return {bar(27000), bar(28698.26f), bar(32500)}; }
std::vector<PriceRecord> weekly() { return testsupport::rising_weeks(40); }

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
    // Where the panel shows but the odds cannot be computed: the file and
    // what is wrong, as for a failure.
    std::string risk_file = {}, risk_what = {};
};

void write(const std::filesystem::path& path, const std::string& bytes) {
    marketdata::write_file(path, bytes);
}
std::filesystem::path daily_file(const PanelFolder& f) {
    return marketdata::price_file(f.data, marketdata::kDaily, 1004);
}
std::filesystem::path weekly_file(const PanelFolder& f) {
    return marketdata::price_file(f.data, marketdata::kWeekly, 1004);
}
std::string dates(std::size_t count) {
    return marketdata::encode_date_index(std::vector<std::int32_t>(count, 210114));
}

std::string thirty_one_holidays() {
    std::string text;
    for (int day = 1; day <= 31; ++day) text += "1/" + std::to_string(day) + "\n";
    return text;
}

// A copy gone wrong: the file runs on to 600 MiB of zero bytes, a sparse
// file that costs the test nothing.
constexpr std::uintmax_t kDamagedSize = std::uintmax_t{600} << 20;
void run_on(const std::filesystem::path& path) { std::filesystem::resize_file(path, kDamagedSize); }

// Every byte value, highest first, over and over: no text at all.
std::string binary_bytes() {
    std::string bytes;
    for (int round = 0; round < 4096; ++round)
        for (int value = 255; value >= 0; --value) bytes += static_cast<char>(value);
    return bytes;
}

// The panel of the good folder.
std::map<std::string, std::string> good_panel() {
    return {{"Text1", "32500"},
            {"Label2(0)", "37375"},
            {"Label3(0)", "コール    37250"},
            {"Label2(3)", "2021年01月14日付終値"},
            {"Label8(0)", "当限SQまで残り      3日です。"},
            {"Label7(1)", "　　　　トレンド（週足）↑"}};
}

// The sample start-up takes a few MiB of address space; a reader that took a
// damaged file whole would need hundreds more.
constexpr std::size_t kAddressSpace = std::size_t{256} << 20;

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {.name = "GoodFolder", .spoil = [](const PanelFolder&) {}, .panel = good_panel()},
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
         .spoil =
             [](const PanelFolder& f) { write(f.data / "date.day", dates(16) + "21O114\n" + dates(283)); },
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
                 std::vector<PriceRecord> records = weekly();
                 records[6].high = std::numeric_limits<float>::quiet_NaN();
                 write(weekly_file(f), marketdata::encode_price_records(records));
             },
         .file = "data/w/1/w1004",
         .what = "レコード 7 の高値が有限の数ではありません"},
        {.name = "InfiniteDailyVolume",
         .spoil =
             [](const PanelFolder& f) {
                 std::vector<PriceRecord> records = daily();
                 records[1].volume = std::numeric_limits<double>::infinity();
                 write(daily_file(f), marketdata::encode_price_records(records));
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
        // The trading days after the close of 2021 meet the list in 2021.
        {.name = "February29InALeapYear",
         .spoil = [](const PanelFolder& f) { write(f.data / "holidays", "1/1\n2/29\n"); },
         .today = "2024-02-01",
         .panel = {{"Text1", "32500"}, {"Label8(0)", "当限SQまで残り      8日です。"}},
         .risk_file = "data/holidays",
         .risk_what = "2 番目の休日 \"2/29\" は 2021 年の日付になりません"},
        {.name = "LastDailyCloseZero",
         .spoil =
             [](const PanelFolder& f) {
                 std::vector<PriceRecord> records = daily();
                 records[2].close = 0;
                 write(daily_file(f), marketdata::encode_price_records(records));
             },
         .panel = {{"Text1", "0"}},
         .risk_file = "data/d/1/d1004",
         .risk_what = "レコード 3 の終値が 0 以下で、確率を計算できません"},
        {.name = "LastDailyCloseDatedOffTheCalendar",
         .spoil =
             [](const PanelFolder& f) {
                 std::vector<std::int32_t> items(300, 0);
                 items[0] = 210130, items[1] = 210131, items[2] = 210132;
                 write(f.data / "date.day", marketdata::encode_date_index(items));
             },
         .panel = {{"Label2(3)", "2021年01月32日付終値"}},
         .risk_file = "data/date.day",
         .risk_what = "3 番目の日付 210132 は暦にない日付です"},
        // A hand-edited list with blanks around its items; the SQ day 3/8 is listed.
        {.name = "HolidaysWithBlanksAroundItems",
         .spoil = [](const PanelFolder& f) { write(f.data / "holidays", "1/1 \n 3/8 \r\n"); },
         .panel = {{"Text1", "32500"}, {"Label8(0)", "当限SQまで残り      2日です。"}}},
        // All weekly records empty: the trend's smoothing seed lies past the series.
        {.name = "WeeklyStoreWithoutAClose",
         .spoil =
             [](const PanelFolder& f) {
                 write(weekly_file(f), marketdata::encode_price_records(std::vector<PriceRecord>(300)));
             },
         .file = "data/w/1/w1004",
         .what = "週足トレンドを計算できません: 終値が一つもありません",
         .window = true},
        // Damaged files: each reader stops at what the panel needs, so a tail
        // it never needs changes nothing and a bad item is told as quickly as
        // in a small file.
        {.name = "DriverRunningOnTo600MiB",
         .spoil = [](const PanelFolder& f) { run_on(f.folder.path / "driver"); },
         .panel = good_panel()},
        {.name = "DateIndexRunningOnTo600MiB",
         .spoil = [](const PanelFolder& f) { run_on(f.data / "date.day"); },
         .panel = good_panel()},
        {.name = "DailyPriceFileRunningOnTo600MiB",
         .spoil = [](const PanelFolder& f) { run_on(daily_file(f)); },
         .panel = good_panel()},
        {.name = "ThirtyOneHolidaysRunningOnTo600MiB",
         .spoil =
             [](const PanelFolder& f) {
                 write(f.data / "holidays", thirty_one_holidays());
                 run_on(f.data / "holidays");
             },
         .file = "data/holidays",
         .what = "休日が 30 個を超えています (31 番目の項目 \"1/31\")",
         .window = true},
        // After the 16th date an item without end: 600 MiB of zero bytes.
        {.name = "EndlessDateItem",
         .spoil =
             [](const PanelFolder& f) {
                 write(f.data / "date.day", dates(16));
                 run_on(f.data / "date.day");
             },
         .file = "data/date.day",
         .what = "17 番目の項目 \"\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00…\" が 4096 "
                 "バイトを超えています"},
        // The 31st item is the bytes 08 down to 00, then FF down to 2D.
        {.name = "HolidaysOfBinaryBytes",
         .spoil = [](const PanelFolder& f) { write(f.data / "holidays", binary_bytes()); },
         .file = "data/holidays",
         .what = "休日が 30 個を超えています (31 番目の項目 "
                 "\"\\x08\\x07\\x06\\x05\\x04\\x03\\x02\\x01\\x00\\xFF…\")"},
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

    // The data is from 2021: where the panel shows, standard error says it is
    // old with its date, as the start-up in this process does.
    std::string old_data_line;
    if (!row.panel.empty()) {
        marketdata::PriceStore store;
        const std::string notice =
            panel::run_startup(store, folder.folder.path,
                               {std::chrono::year{std::stoi(row.today.substr(0, 4))},
                                std::chrono::month{static_cast<unsigned>(std::stoi(row.today.substr(5, 2)))},
                                std::chrono::day{static_cast<unsigned>(std::stoi(row.today.substr(8, 2)))}})
                .old_data_notice;
        old_data_line = notice.empty() ? "" : notice + "\n";  // none for a close off the calendar
    }
    const testsupport::ProgramRun run = testsupport::run_program({.program = OPTION225_TEXT,
                                                                  .arguments = {"--json"},
                                                                  .folder = folder.folder.path,
                                                                  .today = row.today,
                                                                  .address_space = kAddressSpace});
    if (row.panel.empty()) {
        EXPECT_EQ(run.status, 1) << testsupport::ending(run) << "\n" << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "./" + row.file + ": " + row.what + "\n");
    } else {
        EXPECT_EQ(run.status, 0) << testsupport::ending(run) << "\n" << run.err;
        EXPECT_EQ(run.err, old_data_line);
        nlohmann::json json = nlohmann::json::parse(run.out, nullptr, false);
        EXPECT_TRUE(json.is_object()) << run.out;
        if (json.is_object()) {
            for (const auto& [name, text] : row.panel) EXPECT_EQ(json[name]["text"], text) << name;
        }
    }

    const testsupport::ProgramRun risk = testsupport::run_program({.program = OPTION225_TEXT,
                                                                   .arguments = {"--risk", "--json"},
                                                                   .folder = folder.folder.path,
                                                                   .today = row.today});
    const bool risk_fails = row.panel.empty() || !row.risk_what.empty();
    EXPECT_EQ(risk.status, risk_fails ? 1 : 0) << testsupport::ending(risk) << "\n" << risk.err;
    if (row.panel.empty()) {
        EXPECT_EQ(risk.err, run.err);
    } else if (risk_fails) {
        EXPECT_EQ(risk.err, "./" + row.risk_file + ": " + row.risk_what + "\n");
    } else {
        EXPECT_EQ(risk.err, old_data_line);
        const nlohmann::json json = nlohmann::json::parse(risk.out, nullptr, false);
        EXPECT_TRUE(json.is_object() && json["sq"].size() == 3) << risk.out;
    }

#ifdef OPTION225_WEB_TEXT
    // The web edition's text tool fails, or shows, byte for byte alike.
    for (const testsupport::ProgramRun* native : {&run, &risk}) {
        const testsupport::ProgramRun web = testsupport::run_program(testsupport::web_text_call(
            {.program = OPTION225_TEXT,
             .arguments = native == &run ? std::vector<std::string>{"--json"}
                                         : std::vector<std::string>{"--risk", "--json"},
             .folder = folder.folder.path,
             .today = row.today}));
        EXPECT_EQ(web.status, native->status) << testsupport::ending(web) << "\n" << web.err;
        EXPECT_EQ(web.out, native->out);
        EXPECT_EQ(web.err, native->err);
    }
#endif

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
        EXPECT_EQ(shown.err, std::filesystem::canonical(folder.folder.path).string() + "/" + row.file + ": " +
                                 row.what + "\n");
    }
#endif

    EXPECT_EQ(e2e::differences(before, e2e::snapshot(folder.folder.path)), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, BadInput, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
