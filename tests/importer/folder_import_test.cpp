/*
 * Runs imports of price CSV files into temporary folders and checks what they leave: the folder,
 * the driver file beside it, the notes and the error messages. The tests make rows, write them
 * through ImportFixture, import them, and then read the result back either as raw records or
 * through the panel that will use it. The expected weeks and months come from a second, simpler
 * grouping in periods_of, so the importer is not measured against itself. Later tests start the
 * built programs as processes and compare their exit status and output. A failed import is
 * followed by a look at the folder's names, to show that nothing was written.
 */
#include "importer/folder_import.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "importer/price_csv.h"
#include "marketdata/data_writer.h"
#include "marketdata/price_store.h"
#include "numbers/numeric.h"
#include "panel/option_panel.h"
#include "tests/support/price_csv_files.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace importer;
using namespace std::chrono;
namespace fs = std::filesystem;
using marketdata::PriceRecord;

// Stands for a single day and also for a week or month, which periods_of returns in the same
// shape, dated by its last day.
struct Day {
    year_month_day date;
    PriceRecord prices;
};

// `count` trading days from `first`: weekdays but for a few holidays, the
// prices in quarter yen (exact in a float and as text), the high peaking
// inside the week.
std::vector<Day> trading_days(sys_days first, int count) {
    const std::set<sys_days> holidays{2023y / May / 3d,       2023y / May / 4d,     2023y / May / 5d,
                                      2023y / December / 29d, 2024y / January / 1d, 2024y / January / 2d,
                                      2024y / January / 3d};
    std::vector<Day> result;
    // A skipped day does not advance the index, so the prices depend on a day's position among the
    // trading days and not on its date.
    for (sys_days day = first; static_cast<int>(result.size()) < count; day += days{1}) {
        const weekday w{day};
        if (w == Saturday || w == Sunday || holidays.contains(day)) continue;
        const int i = static_cast<int>(result.size());
        // For i = 1 the base is 30000 + 3919 / 4 = 30979.75, the high 31011.25, the low 30962.00
        // and the close 30965.25. The high stays above the base and the low below it, so the rows
        // pass the importer's check of high against low.
        const float base = 30000.0f + static_cast<float>(i * 7919 % 4000) * 0.25f;
        const float high = base + static_cast<float>(i * 31 % 200) + 0.5f;
        const float low = base - static_cast<float>(i * 17 % 150) - 0.75f;
        // The offset from the low can exceed the day's range: at i = 150 the range is 51.25 and
        // the offset 87.5, so the close is cut to the high.
        const float close = std::min(high, low + 0.25f * static_cast<float>(i * 13 % 400));
        result.push_back({day, {base, high, low, close, 1e6 + 1234.0 * i, 0}});
    }
    return result;
}

std::string date_text(year_month_day date, char separator) {
    char text[16];
    // Month and day are padded to two digits, which makes ten characters for a four-digit year and
    // fits the buffer with its terminator.
    std::snprintf(text, sizeof text, "%04d%c%02u%c%02u", static_cast<int>(date.year()), separator,
                  static_cast<unsigned>(date.month()), separator, static_cast<unsigned>(date.day()));
    return text;
}

// The CSV text of `days`, rows shuffled; without a Volume column when
// `volume` is false.
std::string csv_text(std::vector<Day> days, char separator, char date_separator, bool volume = true) {
    // The vector is a copy, so the caller's days stay in date order for periods_of. The fixed seed
    // repeats the same shuffle from run to run, which keeps a failure reproducible.
    std::shuffle(days.begin(), days.end(), std::mt19937(7));
    const std::string s(1, separator);
    std::string text =
        "Date" + s + "Open" + s + "High" + s + "Low" + s + "Close" + (volume ? s + "Volume" : "") + "\n";
    for (const Day& d : days) {
        char row[160];
        // Two decimals are enough to write quarter yen without rounding, so the values read back
        // can be compared for equality.
        std::snprintf(row, sizeof row, "%s%c%.2f%c%.2f%c%.2f%c%.2f",
                      date_text(d.date, date_separator).c_str(), separator, d.prices.open, separator,
                      d.prices.high, separator, d.prices.low, separator, d.prices.close);
        text += row;
        if (volume) text += s + std::to_string(static_cast<std::int64_t>(d.prices.volume));
        text += "\n";
    }
    return text;
}

enum class Period { Day, Week, Month };

// The periods of `days` as the panel must see them, oldest first: each dated
// by its last day, with the first open, the highest high, the lowest low,
// the last close and the summed volume.
std::vector<Day> periods_of(const std::vector<Day>& days, Period period) {
    // Maps a day to the first day of its period, which serves as the key. The weekday difference
    // counts 0 to 6 days from Monday, so Wednesday 6 March 2024 goes back two days to the 4th and
    // a Sunday goes back six.
    const auto start = [&](sys_days day) {
        if (period == Period::Week) return day - (weekday{day} - Monday);
        if (period == Period::Month)
            return sys_days{year_month_day{day}.year() / year_month_day{day}.month() / 1};
        return day;
    };
    // Ordered by the period's start, which puts the result oldest first without a sort.
    std::map<sys_days, Day> by_start;
    for (const Day& d : days) {
        // The first day of a period is stored whole and so fixes the open; later days overwrite
        // the date and the close. This holds only if `days` comes in ascending order, so the
        // shuffled rows must not be passed here.
        const auto [it, first] = by_start.try_emplace(start(d.date), d);
        if (first) continue;
        Day& p = it->second;
        p.date = d.date;
        p.prices.high = std::max(p.prices.high, d.prices.high);
        p.prices.low = std::min(p.prices.low, d.prices.low);
        p.prices.close = d.prices.close;
        p.prices.volume += d.prices.volume;
    }
    std::vector<Day> result;
    for (const auto& [s, d] : by_start) result.push_back(d);
    return result;
}

std::string file_text(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream out;
    out << file.rdbuf();
    return out.str();
}

// The 300 records of a price record file as written.
std::vector<PriceRecord> records_of(const fs::path& path) {
    const std::string bytes = file_text(path);
    // 300 records in 7800 bytes are 26 bytes each. This is an EXPECT because ASSERT macros cannot
    // be used in a function that returns a value; the loop below therefore stops before an
    // incomplete record by itself.
    EXPECT_EQ(bytes.size(), 7800u) << path;
    std::vector<PriceRecord> records;
    for (std::size_t offset = 0; offset + marketdata::kRecordSize <= bytes.size();
         offset += marketdata::kRecordSize)
        records.push_back(marketdata::decode_price_record(bytes.data() + offset));
    return records;
}

// Compares floats for equality, which works because the test prices are exact. The split must be 0
// in the record read, whatever `expected` holds there.
void expect_record(const PriceRecord& actual, const PriceRecord& expected) {
    EXPECT_EQ(actual.open, expected.open);
    EXPECT_EQ(actual.high, expected.high);
    EXPECT_EQ(actual.low, expected.low);
    EXPECT_EQ(actual.close, expected.close);
    EXPECT_EQ(actual.volume, expected.volume);
    EXPECT_EQ(actual.split, 0);
}

// The names in a folder, to show that nothing was left behind.
std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Gives a test its own root, with the CSV files, the data folder and the driver side by side in
// it. `root` has to be declared before `data`, since members are initialised in that order and
// `data` is built from its path. The data folder is not created here, so a first import finds
// nothing in its way.
struct ImportFixture {
    testsupport::TempFolder root;
    fs::path data = root.path / "data";

    fs::path write_csv(const std::string& name, const std::string& text) {
        marketdata::write_file(root.path / name, text);
        return root.path / name;
    }
    ImportResult import(std::vector<SecurityCsv> securities, bool force = false, bool prefer_later = false) {
        // No holiday list is given, so the import writes the exchange's closures; the year is
        // fixed at 2025 to keep that file independent of the clock.
        return import_data_folder({data, std::move(securities), std::nullopt, force, 2025y, prefer_later});
    }
};

struct Layout {
    char separator, date_separator;
    bool volume;  // the Nikkei's own files have none
};

class RoundTrip : public testing::TestWithParam<Layout> {};

// 400 trading days in shuffled rows: the panel starts on the folder and
// shows the last close and its date; the three series are those days' last
// 300 days and all their weeks and months, each week and month from its
// first day's open, with or without a volume.
TEST_P(RoundTrip, ThePanelShowsTheLastCloseAndDate) {
    ImportFixture fixture;
    std::vector<Day> days = trading_days(2023y / January / 4d, 400);
    // The CSV of this layout has no volume to read, so the expected days and the periods summed
    // from them must have none either.
    if (!GetParam().volume)
        for (Day& d : days) d.prices.volume = 0;
    const fs::path csv = fixture.write_csv(
        "n225.csv", csv_text(days, GetParam().separator, GetParam().date_separator, GetParam().volume));
    const ImportResult result = fixture.import({{1004, csv}});

    // Grouped from all 400 days and not from the last 300: the limit of 300 applies to each period
    // kind separately. The days make 82 weeks and 19 months, so these series are written whole
    // while the daily one loses its first 100 days.
    const std::vector<Day> weeks = periods_of(days, Period::Week), months = periods_of(days, Period::Month);
    EXPECT_EQ(result.folder, fixture.data);
    EXPECT_EQ(result.driver, fixture.root.path / "driver");
    EXPECT_EQ(result.periods,
              (std::array<int, 3>{300, static_cast<int>(weeks.size()), static_cast<int>(months.size())}));
    // The data folder lies beside the driver, so it is named relative to it, with a closing slash.
    EXPECT_EQ(file_text(fixture.root.path / "driver"), "data/\n");
    // The exchange's weekday closures of the year asked for.
    EXPECT_EQ(file_text(fixture.data / "holidays"),
              "1/1\n1/2\n1/3\n1/13\n2/11\n2/24\n3/20\n4/29\n5/5\n5/6\n7/21\n8/11\n9/15\n9/23\n10/13\n11/"
              "3\n11/24\n12/31\n");

    marketdata::PriceStore store;
    // The date given to the panel is earlier than the last trading day, 25 July 2024. The label
    // still shows the last day in the files, which proves that it comes from them.
    const panel::PanelState state = panel::run_startup(store, fixture.root.path, 2024y / June / 3d);
    const Day& last = days.back();
    EXPECT_EQ(state["Label2(3)"].text,
              numbers::format_pattern(marketdata::date_number(last.date), "0000年00月00日付終値"));
    EXPECT_EQ(state["Text1"].text, numbers::format_pattern(last.prices.close, "####0"));

    const std::vector<Day> daily(days.end() - 300, days.end());
    for (const auto& [kind, expected] :
         {std::pair{marketdata::kDaily, daily}, std::pair{marketdata::kWeekly, weeks},
          std::pair{marketdata::kMonthly, months}}) {
        SCOPED_TRACE(kind);
        // A new store for each kind, so that no value of the series loaded before can satisfy a
        // comparison. The kind is set before the date index is read because days, weeks and months
        // have separate indexes.
        marketdata::PriceStore s;
        marketdata::read_data_folder(s, fixture.root.path);
        s.period_kind = kind;
        marketdata::read_date_index(s);
        s.security_code = marketdata::kNikkei225Code;
        marketdata::load_price_series(s);
        const int count = static_cast<int>(expected.size());
        // Stops here on a wrong count, as the comparisons below would otherwise set periods
        // against the wrong slots.
        ASSERT_EQ(s.last_index, static_cast<float>(count));
        for (int i = 1; i <= count; ++i) {
            // The store's arrays are used from 1 and the expected vector from 0.
            const Day& d = expected[static_cast<std::size_t>(i - 1)];
            EXPECT_EQ(s.date_number[i], marketdata::date_number(d.date)) << i;
            PriceRecord prices = d.prices;
            if (prices.volume == 0) prices.volume = 1;  // as the panel reads a record without volume
            expect_record({s.open[i], s.high[i], s.low[i], s.close[i], s.volume[i], s.split[i]}, prices);
        }
        // The six-digit dates are widened with the century: 240308 reads as 20240308, and the 0 of
        // an unused slot as 20000000.
        for (int i = count + 1; i <= 300; ++i) EXPECT_EQ(s.date_number[i], 20000000) << i;  // YYMMDD 0
    }
}

// The generated names must be unique and free of punctuation for GoogleTest. Two layouts use a
// comma, and the WithoutVolume ending tells them apart.
INSTANTIATE_TEST_SUITE_P(Separators, RoundTrip,
                         testing::Values(Layout{',', '-', true}, Layout{';', '/', true},
                                         Layout{'\t', '-', true}, Layout{',', '/', false}),
                         [](const testing::TestParamInfo<Layout>& info) {
                             return std::string(info.param.separator == ','   ? "Comma"
                                                : info.param.separator == ';' ? "Semicolon"
                                                                              : "Tab") +
                                    (info.param.volume ? "" : "WithoutVolume");
                         });

// Another security follows the first one's calendar: its extra days are
// dropped, and the days and weeks it lacks are empty records.
TEST(FolderImport, OtherSecuritiesFollowTheFirstOnesCalendar) {
    ImportFixture fixture;
    const std::vector<Day> index_days = trading_days(2024y / March / 4d, 15);  // three full weeks
    std::vector<Day> other;
    for (std::size_t i = 0; i < index_days.size(); ++i) {
        // Leaves nine days: four in the first week, without Wednesday 6 March, and all five in the
        // second.
        if (i == 2 || i >= 10) continue;  // lacks the third day and the whole third week
        Day d = index_days[i];
        // Open and high are moved away from the first security's values, so a record written to
        // the wrong security's file would be noticed. Raising the high keeps it above the low.
        d.prices.open += 1000;
        d.prices.high += 1000;
        other.push_back(d);
    }
    // Its low of 5000 is far beneath the other lows of about 30000. If the Saturday were grouped
    // before being dropped, the first week's low would give it away.
    const Day saturday{2024y / March / 9d, {5000, 5000, 5000, 5000, 1, 0}};  // not a day of 1004
    std::vector<Day> other_rows = other;
    other_rows.push_back(saturday);
    const ImportResult result =
        fixture.import({{1004, fixture.write_csv("a.csv", csv_text(index_days, ',', '-'))},
                        {7203, fixture.write_csv("b.csv", csv_text(other_rows, ';', '/'))}});
    // The count is reported per security, and the first one has no entry because it defines the
    // calendar.
    EXPECT_EQ(result.dropped_days, (std::vector<std::pair<int, int>>{{7203, 1}}));
    // 4 to 22 March are 15 days, three weeks and one month. The second security's missing week
    // does not shorten this.
    EXPECT_EQ(result.periods, (std::array<int, 3>{15, 3, 1}));

    // A price file lies in a folder for its period kind, then in one for the first digit of the
    // code, and its name repeats the kind's letter.
    const std::vector<PriceRecord> daily = records_of(fixture.data / "d/7/d7203");
    // `i` walks the calendar's slots and `o` the days the second security has; `o` moves on only
    // when a slot is filled. Slot 2 and the slots from 10 on must be zero records, so a gap does
    // not shift later days forward.
    for (std::size_t i = 0, o = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        if (i < 15 && i != 2 && i < 10)
            expect_record(daily[i], other[o++].prices);
        else
            expect_record(daily[i], PriceRecord{});
    }
    const std::vector<PriceRecord> weekly = records_of(fixture.data / "w/7/w7203");
    const std::vector<Day> other_weeks = periods_of(other, Period::Week);
    // The first week is formed from the four days that exist; one missing day does not empty the
    // week.
    expect_record(weekly[0], other_weeks[0].prices);
    expect_record(weekly[1], other_weeks[1].prices);
    expect_record(weekly[2], PriceRecord{});
    expect_record(records_of(fixture.data / "m/7/m7203")[0], periods_of(other, Period::Month)[0].prices);
    // The first security's files are unchanged by the second.
    expect_record(records_of(fixture.data / "w/1/w1004")[2], periods_of(index_days, Period::Week)[2].prices);
    // Three Fridays and then 297 zeros fill the 300 entries of the index. The first security's
    // last days date the weeks, and the unused entries stand at the end.
    EXPECT_EQ(file_text(fixture.data / "date.wek"),
              marketdata::encode_date_index({240308, 240315, 240322}) +
                  marketdata::encode_date_index(std::vector<std::int32_t>(297, 0)));
}

TEST(FolderImport, ASecurityWithNoDayOfTheCalendarIsAnError) {
    ImportFixture fixture;
    // 4 to 8 March against 1 to 5 April: both files are valid by themselves, and the failure comes
    // from comparing their calendars.
    const fs::path a = fixture.write_csv("a.csv", csv_text(trading_days(2024y / March / 4d, 5), ',', '-'));
    const fs::path b = fixture.write_csv("b.csv", csv_text(trading_days(2024y / April / 1d, 5), ',', '-'));
    EXPECT_THAT(
        [&] {
            fixture.import({{1004, a}, {7203, b}});
        },
        testing::ThrowsMessage<marketdata::DataError>(b.string() +
                                                      ": 日付が銘柄 1004 の日付と一つも重なりません"));
    // Neither the data folder nor the driver appeared, although the first security alone could
    // have been imported.
    EXPECT_EQ(names_in(fixture.root.path), (std::set<std::string>{"a.csv", "b.csv"}));
    // One code twice is one security from both files.
    EXPECT_EQ(fixture.import({{1004, a}, {1004, b}}).periods, (std::array<int, 3>{10, 2, 2}));
}

// Bad rows or an existing folder: nothing is written and nothing replaced.
TEST(FolderImport, NeverLeavesAHalfWrittenFolderNorOverwritesUnasked) {
    ImportFixture fixture;
    const fs::path good =
        fixture.write_csv("good.csv", csv_text(trading_days(2024y / March / 4d, 20), ',', '-'));
    const fs::path bad =
        fixture.write_csv("bad.csv", "Date,Open,High,Low,Close\n2024-03-04,1,1,1,1\n2024-03-05,1,x,1,1\n");
    try {
        // The second file is good, but one faulty file stops the import for every security.
        fixture.import({{1004, bad}, {7203, good}});
        // Without this the test would pass when nothing is thrown, since the expectations stand
        // inside the handler.
        ADD_FAILURE() << "no error";
    } catch (const InputErrors& errors) {
        EXPECT_EQ(errors.lines, std::vector<std::string>{
                                    bad.string() + ": 3 行目: 列 High の値 \"x\" が数値ではありません"});
    }
    EXPECT_EQ(names_in(fixture.root.path), (std::set<std::string>{"bad.csv", "good.csv"}));

    fixture.import({{1004, good}});
    // A file the importer does not write. Whether it is still there tells if the folder was left
    // alone or replaced.
    marketdata::write_file(fixture.data / "notes.txt", "mine");
    EXPECT_THAT(
        [&] {
            fixture.import({{1004, good}});
        },
        testing::ThrowsMessage<marketdata::DataError>(
            fixture.data.string() + ": 既にあります (置き換えるときは --force を付けます)"));
    // Force permits replacing but does not put it ahead of the checks: the rows are refused and
    // the old folder, with the extra file, is untouched.
    EXPECT_THAT([&] { fixture.import({{1004, bad}}, true); }, testing::Throws<InputErrors>());
    EXPECT_EQ(file_text(fixture.data / "notes.txt"), "mine");
    EXPECT_EQ(names_in(fixture.root.path), (std::set<std::string>{"bad.csv", "good.csv", "data", "driver"}));

    fixture.import({{1004, good}}, true);
    // The new folder takes the place of the old one as a whole; it is not merged into it, so
    // foreign files disappear.
    EXPECT_FALSE(fs::exists(fixture.data / "notes.txt"));
    EXPECT_TRUE(fs::exists(fixture.data / "d/1/d1004"));
    EXPECT_EQ(names_in(fixture.root.path), (std::set<std::string>{"bad.csv", "good.csv", "data", "driver"}));

    // A driver naming another folder is kept unless asked.
    marketdata::write_file(fixture.root.path / "driver", "D:\\DATA\\\n");
    // With the data folder gone, the driver is the one thing that can still make the import
    // refuse.
    fs::remove_all(fixture.data);
    EXPECT_THAT(
        [&] {
            fixture.import({{1004, good}});
        },
        testing::ThrowsMessage<marketdata::DataError>(
            (fixture.root.path / "driver").string() +
            ": 既にあり、別のデータフォルダを指しています (置き換えるときは --force を付けます)"));
    EXPECT_EQ(file_text(fixture.root.path / "driver"), "D:\\DATA\\\n");
    fixture.import({{1004, good}}, true);
    EXPECT_EQ(file_text(fixture.root.path / "driver"), "data/\n");
}

// What an import would replace is what it refuses to replace unasked.
TEST(FolderImport, TellsWhatAnImportWouldReplace) {
    ImportFixture fixture;
    const fs::path csv = fixture.write_csv("a.csv", csv_text(trading_days(2024y / March / 4d, 5), ',', '-'));
    // Returns both answers as a pair, so that a wrong flag shows together with the other one.
    const auto replaced = [&](const fs::path& folder) {
        const Replaced r = replaced_by_import({folder, {{1004, csv}}, std::nullopt, false});
        return std::pair{r.folder, r.driver};
    };
    // Before the first import neither the folder nor the driver exists.
    EXPECT_EQ(replaced(fixture.data), std::pair(false, false));
    fixture.import({{1004, csv}});
    // The folder is there, named by its own driver.
    EXPECT_EQ(replaced(fixture.data), std::pair(true, false));
    // Appending an empty component adds a trailing slash. The path still has to count as the
    // folder that the driver names.
    EXPECT_EQ(replaced(fixture.data / ""), std::pair(true, false));
    // Another folder beside it: the driver names the first.
    EXPECT_EQ(replaced(fixture.root.path / "other"), std::pair(false, true));
    // The driver is still there but already names this folder, so writing it again would change
    // nothing and is not reported as a replacement.
    fs::remove_all(fixture.data);
    EXPECT_EQ(replaced(fixture.data), std::pair(false, false));
    // The driver file is written beside the data folder, so a folder with that name would claim
    // the same path.
    EXPECT_THAT(
        [&] {
            replaced_by_import({fixture.root.path / "driver", {{1004, csv}}, std::nullopt, false});
        },
        testing::ThrowsMessage<marketdata::DataError>((fixture.root.path / "driver").string() +
                                                      ": driver はデータフォルダの名前に使えません"));
}

TEST(FolderImport, TheDriverNamesAnyFolderAsThePanelReadsIt) {
    ImportFixture fixture;
    const fs::path csv = fixture.write_csv("a.csv", csv_text(trading_days(2024y / March / 4d, 5), ',', '-'));
    // A comma or a leading space would change a plain item when the driver is read, so these names
    // are quoted. A quote inside a name does no harm and stays unquoted.
    for (const auto& [name, driver] :
         {std::pair{"prices, Tokyo", "\"prices, Tokyo/\"\n"}, std::pair{" spaced", "\" spaced/\"\n"},
          std::pair{"日経", "日経/\n"}, std::pair{"a\"b", "a\"b/\n"}}) {
        SCOPED_TRACE(name);
        // The driver of the previous round names another folder, and an import without force would
        // refuse to replace it.
        fs::remove(fixture.root.path / "driver");
        // The path goes through a `sub` that was not created and ends in a slash. The result must
        // name the folder directly, with both removed.
        const ImportResult result = import_data_folder(
            {fixture.root.path / "sub" / ".." / name / "", {{1004, csv}}, {}, false, 2025y});
        EXPECT_EQ(result.folder, fixture.root.path / name);
        EXPECT_EQ(file_text(result.driver), driver);
        marketdata::PriceStore store;
        marketdata::read_data_folder(store, fixture.root.path);
        store.period_kind = marketdata::kDaily;
        marketdata::read_date_index(store);
        // Slot 5 is the last of the five days, Friday 8 March. Reading it proves that the panel's
        // own reader finds the folder through this driver.
        EXPECT_EQ(store.date_number[5], 20240308);
    }
    // Neither a plain nor a quoted item can start with a quote and keep it;
    // a name that is no UTF-8 would be read as Shift-JIS.
    for (const char* name : {"\"quoted", "\x82\xa0"}) {
        EXPECT_THAT(
            [&] {
                // Force is on, since a driver is left from the loop above; the refusal can then be
                // due to the name alone.
                import_data_folder({fixture.root.path / name, {{1004, csv}}, {}, true, 2025y});
            },
            testing::ThrowsMessage<marketdata::DataError>((fixture.root.path / name).string() +
                                                          ": このフォルダ名は driver に書けません"));
        EXPECT_FALSE(fs::exists(fixture.root.path / name));
    }
}

TEST(FolderImport, AUsersHolidayListIsCheckedAndCopied) {
    ImportFixture fixture;
    const fs::path csv = fixture.write_csv("a.csv", csv_text(trading_days(2024y / March / 4d, 5), ',', '-'));
    const fs::path holidays = fixture.root.path / "my holidays.txt";
    // Writes the list afresh and imports with force, as earlier calls leave a driver and perhaps a
    // data folder.
    const auto import_with = [&](const std::string& text) {
        marketdata::write_file(holidays, text);
        return import_data_folder({fixture.data, {{1004, csv}}, holidays, true, 2025y});
    };
    // Mixed line ends and a last line without one must come through unchanged: the list is copied
    // byte for byte and not written anew from the parsed dates.
    import_with("1/1\r\n5/5\r\n12/31");
    EXPECT_EQ(file_text(fixture.data / "holidays"), "1/1\r\n5/5\r\n12/31");

    // Removed so that the check at the end of the loop shows whether a refused import created the
    // folder.
    fs::remove_all(fixture.data);
    std::string thirty_one;
    // 1/1 to 1/31 are all real dates, so the number of items, one above the limit of 30, is the
    // sole fault. The messages count items, and an empty line counts as one.
    for (int day = 1; day <= 31; ++day) thirty_one += "1/" + std::to_string(day) + "\n";
    // 2/29 is no day of most years; the panel would stop in them.
    for (const auto& [text, message] :
         {std::pair<std::string, std::string>{"1/1\n2/29\n",
                                              ": 2 番目の休日 \"2/29\" は 2023 年の日付になりません"},
          {"1/1\n\n5/5\n", ": 2 番目の休日 \"\" は 2023 年の日付になりません"},
          {thirty_one, ": 休日が 30 個を超えています (31 番目の項目 \"1/31\")"}}) {
        const std::string& holiday_text = text;  // a lambda may not capture a structured binding in clang 14
        EXPECT_THAT([&] { import_with(holiday_text); },
                    testing::ThrowsMessage<marketdata::DataError>(holidays.string() + message));
        EXPECT_FALSE(fs::exists(fixture.data));
    }
}

// What a file may hold beyond its rows, and which faults stop the import:
// skipped rows are counted in one line for each kind and the folder is
// written; a fault writes nothing and names the file and line. All files are
// of code 1004, several of them merged; "{dir}" stands for their folder.
TEST(FolderImport, SkipAndStopRules) {
    const std::string h = "Date,Open,High,Low,Close,Volume\n";
    const std::string day4 = "2024-01-04,1,1,1,1,1\n", day5 = "2024-01-05,1,1,1,1,1\n";
    // One import with what it should report. `lines` serves both outcomes, and the first number of
    // `periods` chooses between them: a written folder has at least one day, so 0 stands for an
    // import that must stop.
    struct Case {
        const char* rule;
        std::vector<std::string> files;  // a.csv, b.csv, ...
        std::vector<std::string> lines;  // the notes when written, else the problems
        std::array<int, 3> periods{};    // written; none when stopped
        // Settles differences between files of one code. It does not help a file that contradicts
        // itself: the last case sets it and still expects a fault.
        bool prefer_later = false;
    };
    // Prices are compared to the cent and volumes not at all: 2 and 2.001 agree, though the
    // volumes are 1 and 7. Rows of separators count as blank, so the blank-line case has four: one
    // after the header, the commas, the line after them and the last. With later files preferred,
    // a replaced value is reported against the first file's: of 1.00, 0.99 and 0.98 the note names
    // 0.98 and 1.00. Monday 29 December 1969 takes its whole week along, leaving two days, one
    // week and one month.
    const Case cases[] = {
        // Skipped.
        {"rows before 1970; the week that would lack one (its Monday) is left out",
         {h + "1969-12-29,1,1,1,1,0\n1970-01-02,2,2,2,2,0\n1970-01-05,3,3,3,3,0\n"},
         {"{dir}/a.csv: 1970 年より前の日付の 1 行を読み飛ばしました"},
         {2, 1, 1}},
        {"prices null or empty",
         {h + "2024-01-04,null,null,null,null,null\n2024-01-05,,,,,\n2024-01-09,1,1,1,1,1\n"},
         {"{dir}/a.csv: 値が null か空の 2 行を読み飛ばしました"},
         {1, 1, 1}},
        {"a notice after the last row",
         {h + day4 + "\"(C) made up, 2024\"\n"},
         {"{dir}/a.csv: 最後の日付の行の後の、日付のない 1 行を読み飛ばしました"},
         {1, 1, 1}},
        {"blank lines",
         {h + "\n" + day4 + ",,,,,\n\n" + day5 + "\n"},
         {"{dir}/a.csv: 空の 4 行を読み飛ばしました"},
         {2, 1, 1}},
        {"one day twice, alike to the cent",
         {h + "2024-01-04,1,2,0.5,1.5,1\n2024/1/4,1.00,2.001,0.5,1.5,7\n"},
         {},
         {1, 1, 1}},
        {"one day in two files, alike", {h + day4, h + day4 + day5}, {}, {2, 1, 1}},
        {"one day in two files with different prices, the later file preferred",
         {h + day4 + day5, h + "2024/01/04,1,1,1,0.99,1\n2024-01-05,1,1,1,1,1\n",
          h + "2024-01-05,2,2,2,2,1\n2024-01-09,1,1,1,1,1\n"},
         {"銘柄 1004: ファイルの間で値の違う 2 日は、後に指定したファイルの値を採りました",
          "{dir}/b.csv: 2 行目: 日付 2024-01-04 の終値 0.99 を、{dir}/a.csv の 2 行目の 1.00 "
          "に代えて採りました",
          "{dir}/c.csv: 2 行目: 日付 2024-01-05 の終値 2.00 を、{dir}/a.csv の 3 行目の 1.00 "
          "に代えて採りました"},
         {3, 2, 1},
         true},
        {"one day in three files, each different, the later file preferred",
         {h + day4, h + "2024-01-04,1,1,1,0.99,1\n", h + "2024-01-04,1,1,1,0.98,1\n"},
         {"銘柄 1004: ファイルの間で値の違う 1 日は、後に指定したファイルの値を採りました",
          "{dir}/c.csv: 2 行目: 日付 2024-01-04 の終値 0.98 を、{dir}/a.csv の 2 行目の 1.00 "
          "に代えて採りました"},
         {1, 1, 1},
         true},
        {"days with a volume and days without one",
         {h + "2024-01-04,1,1,1,1,5\n2024-01-05,1,1,1,1,\n",
          "Date,Open,High,Low,Close\n2024-01-09,1,1,1,1\n"},
         {"出来高のない日があるため、1004 の日足の出来高は書きませんでした",
          "出来高のない週があるため、1004 の週足の出来高は書きませんでした"},
         {3, 2, 1}},
        // Stopped.
        {"a row inside the data that cannot be read",
         {h + day4 + "made up\n" + day5},
         {"{dir}/a.csv: 3 行目: 列が 1 個しかありません (6 個要ります)"}},
        {"a row inside the data without a date",
         {h + day4 + "\"Total\",1,1,1,1,1\n" + day5},
         {"{dir}/a.csv: 3 行目: 列 Date の値 \"Total\" が YYYY-MM-DD でも YYYY/MM/DD でもない日付です"}},
        {"a last row cut off",
         {h + day4 + "2024-01-0"},
         {"{dir}/a.csv: 3 行目: 列が 1 個しかありません (6 個要ります)"}},
        {"a high below its low",
         {h + "2024-01-04,1.5,1,2,1.5,1\n"},
         {"{dir}/a.csv: 2 行目: 高値 1 が安値 2 より低くなっています"}},
        {"a price not positive",
         {h + "2024-01-04,0,1,1,1,1\n2024-01-05,1,1,-1,1,1\n"},
         {"{dir}/a.csv: 2 行目: 列 Open の値 \"0\" が 0 より大きくありません",
          "{dir}/a.csv: 3 行目: 列 Low の値 \"-1\" が 0 より大きくありません"}},
        {"some prices null",
         {h + "2024-01-04,null,1,1,1,1\n"},
         {"{dir}/a.csv: 2 行目: 列 Open の値 \"null\" が数値ではありません"}},
        {"one day twice with different prices",
         {h + day4 + "2024-01-04,1,1,1,1.01,1\n" + "2024-01-04,1.01,1,1,1,1\n"},
         {"{dir}/a.csv: 3 行目: 日付 2024-01-04 の値が 2 行目と違います",
          "{dir}/a.csv: 4 行目: 日付 2024-01-04 の値が 2 行目と違います"}},
        {"one day in two files with different prices",
         {h + day4, h + day5 + "2024/01/04,1,1,1,0.99,1\n"},
         {"{dir}/b.csv: 3 行目: 日付 2024-01-04 の値が {dir}/a.csv の 2 行目と違います "
          "(後のファイルの値を採るときは "
          "--prefer-later を付けます)"}},
        {"one day in three files, one differing only in the high and one only in the low",
         {h + day4, h + "2024-01-04,1,1.01,1,1,1\n", h + "2024-01-04,1,1,0.99,1,1\n"},
         {"{dir}/b.csv: 2 行目: 日付 2024-01-04 の値が {dir}/a.csv の 2 行目と違います "
          "(後のファイルの値を採るときは --prefer-later を付けます)",
          "{dir}/c.csv: 2 行目: 日付 2024-01-04 の値が {dir}/a.csv の 2 行目と違います "
          "(後のファイルの値を採るときは --prefer-later を付けます)"}},
        {"one day twice in one file with different prices, the later file preferred",
         {h + day4, h + day4 + "2024-01-04,1,1,1,1.01,1\n"},
         {"{dir}/b.csv: 3 行目: 日付 2024-01-04 の値が 2 行目と違います"},
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // A folder of its own for each case, as a driver or data folder from the previous one
        // would make the import refuse.
        ImportFixture fixture;
        std::vector<SecurityCsv> securities;
        std::set<std::string> names;
        for (std::size_t k = 0; k < c.files.size(); ++k) {
            const std::string name = std::string(1, static_cast<char>('a' + k)) + ".csv";
            // The order of the files matters: it decides which is the later one and which is named
            // as the first to give a day.
            securities.push_back({1004, fixture.write_csv(name, c.files[k])});
            names.insert(name);
        }
        std::vector<std::string> expected;
        for (std::string line : c.lines) {
            // Repeats until no mark is left, because a line on two differing files holds the mark
            // twice.
            for (std::size_t at; (at = line.find("{dir}")) != std::string::npos;)
                line.replace(at, 5, fixture.root.path.string());
            expected.push_back(line);
        }
        if (c.periods[0] > 0) {
            const ImportResult result = fixture.import(securities, false, c.prefer_later);
            EXPECT_EQ(result.notes, expected);
            EXPECT_EQ(result.periods, c.periods);
        } else {
            try {
                fixture.import(securities, false, c.prefer_later);
                ADD_FAILURE() << "no error";
            } catch (const InputErrors& errors) {
                EXPECT_EQ(errors.lines, expected);
            }
            // The CSV files are the whole content: a stopped import leaves no data folder, driver
            // or temporary file.
            EXPECT_EQ(names_in(fixture.root.path), names);
        }
    }
}

// An older download and a newer one of other shapes, overlapping: the
// import of both equals the import of one file holding all their rows, and
// a Yahoo-style price agrees with the Nikkei's to the cent.
TEST(FolderImport, MergedFilesEqualTheUnionOfTheirRows) {
    std::vector<testsupport::CsvDay> days =
        testsupport::made_up_days(sys_days{2023y / January / 2d}, sys_days{2024y / August / 30d});
    // Day 10 lies before the overlap, so the older file alone has to deal with a row without
    // prices.
    days[10].without_data = true;
    // Days 250 to 299 stand in both files, which tests the comparison of equal days written in two
    // formats.
    const std::vector<testsupport::CsvDay> older(days.begin(), days.begin() + 300),
        newer(days.begin() + 250, days.end());
    // The overlapping days are kept twice here, once with and once without a volume. The single
    // file thus holds the same rows in the same order as the two files together.
    std::vector<testsupport::CsvDay> union_rows = older;
    for (testsupport::CsvDay d : newer) {
        d.volume = 0;  // the Nikkei's files have none
        union_rows.push_back(d);
    }
    ImportFixture merged, united;
    const ImportResult merged_result = merged.import(
        {{1004, merged.write_csv("old.csv", testsupport::price_csv(testsupport::CsvShape::Yahoo, older))},
         {1004, merged.write_csv("new.csv",
                                 testsupport::price_csv(testsupport::CsvShape::NikkeiJapanese, newer))}});
    united.import({{1004, united.write_csv(
                              "all.csv", testsupport::price_csv(testsupport::CsvShape::Plain, union_rows))}});
    // A superset, because skipped rows add notes of their own that depend on the shape of the
    // file.
    EXPECT_THAT(merged_result.notes,
                testing::IsSupersetOf({"出来高のない日があるため、1004 の日足の出来高は書きませんでした",
                                       "出来高のない週があるため、1004 の週足の出来高は書きませんでした",
                                       "出来高のない月があるため、1004 の月足の出来高は書きませんでした"}));

    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(united.data)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), united.data);
        // Compared byte for byte, under the same relative path. The walk goes over one folder, so
        // a surplus file in the merged one would not be met here; the names compared afterwards
        // cover its top level.
        EXPECT_EQ(file_text(merged.data / relative), file_text(entry.path())) << relative;
        ++files;
    }
    // A price file and a date index for each of the three period kinds, and the holidays. The
    // count also keeps the loop from passing on an empty folder.
    EXPECT_EQ(files, 7);
    EXPECT_EQ(names_in(merged.data), names_in(united.data));

    // The Nikkei's file has no volume: none is written, in any period.
    for (const marketdata::PeriodKind kind : {marketdata::kDaily, marketdata::kWeekly, marketdata::kMonthly})
        for (const PriceRecord& record : records_of(marketdata::price_file(merged.data, kind, 1004)))
            EXPECT_EQ(record.volume, 0);

    marketdata::PriceStore store;
    const panel::PanelState state = panel::run_startup(store, merged.root.path, 2024y / September / 2d);
    EXPECT_EQ(state["Label2(3)"].text, "2024年08月30日付終値");
    EXPECT_EQ(state["Text1"].text,
              numbers::format_pattern(static_cast<float>(days.back().cents[3] / 100.0), "####0"));
}

// A period kind of a code keeps its volume when every period written has
// one by its total, or none has; a kind that mixes them writes none and says
// so. Periods outside the written ones do not count; another code and
// another kind keep their own.
TEST(FolderImport, VolumeIsWrittenPerPeriodKindWhenEveryPeriodHasOne) {
    const std::string h = "Date,Open,High,Low,Close,Volume\n";
    // A row of `day` with the volume `volume`.
    const auto row = [](sys_days day, const std::string& volume) {
        return date_text(year_month_day{day}, '-') + ",1,1,1,1," + volume + "\n";
    };
    // 301 months from January 1990: the first is older than the 300 monthly periods.
    std::string monthly = h;
    // m = 0 is January 1990 and m = 300 January 2015. With one row a month there are also 301 days
    // and 301 weeks, so the row with volume 0 falls out of all three kinds.
    for (int m = 0; m < 301; ++m)
        monthly += row(sys_days{year{1990 + m / 12} / (m % 12 + 1) / 10}, m == 0 ? "0" : "7");
    // As a Yahoo-style history: 300 weekdays with a volume, and before
    // them ten weeks of one day each without one.
    std::string yahoo = h;
    // Ten Mondays from 28 October to 30 December 2019. The 300 weekdays after them fill the daily
    // series alone but make just 60 weeks, so the Mondays are among the written weeks and months.
    for (int w = 10; w > 0; --w) yahoo += row(sys_days{2020y / January / 6d} - weeks{w}, "0");
    int weekdays = 0;
    // The counter is also the volume, 1 to 300, so none of these days has a zero.
    for (sys_days day{2020y / January / 6d}; weekdays < 300; day += days{1})
        if (weekday{day} != Saturday && weekday{day} != Sunday) yahoo += row(day, std::to_string(++weekdays));
    const auto note = [](const char* period, int code) {
        return std::string("出来高のない") + period + "があるため、" + std::to_string(code) + " の" + period +
               "足の出来高は書きませんでした";
    };
    // The expected flags say for each kind whether the files hold a volume; the notes say when one
    // was given up. A kind without any volume is false and has no note.
    struct Case {
        const char* rule;
        std::vector<std::string> files;  // of 1004, merged
        std::string second;              // 7203's file
        std::vector<std::string> notes;
        std::array<bool, 3> volume_1004;  // written in days, weeks, months
        std::array<bool, 3> volume_7203;
    };
    // One day that also occurs in the first code's file; without a common day the import would
    // stop.
    const std::string second = h + "2024-01-04,1,1,1,1,9\n";
    // In the case with another week, 4 January has volume 0 and 9 January 6. Days and weeks mix
    // and lose their volume, while January's total of 6 keeps the month's. In the first case the
    // second code lacks 5 January, yet its volume is written without a note: a period without
    // trading does not count as one without volume.
    const Case cases[] = {
        {"a volume on every day",
         {h + "2024-01-04,1,1,1,1,5\n2024-01-05,1,1,1,1,6\n"},
         second,
         {},
         {true, true, true},
         {true, true, true}},
        {"no Volume column",
         {"Date,Open,High,Low,Close\n2024-01-04,1,1,1,1\n"},
         second,
         {},
         {false, false, false},
         {true, true, true}},
        {"an empty volume: the week's and the month's totals have one",
         {h + "2024-01-04,1,1,1,1,5\n2024-01-05,1,1,1,1,\n"},
         second,
         {note("日", 1004)},
         {false, true, true},
         {true, true, true}},
        {"a zero volume in another week",
         {h + "2024-01-04,1,1,1,1,0\n2024-01-09,1,1,1,1,6\n"},
         second,
         {note("日", 1004), note("週", 1004)},
         {false, false, true},
         {true, true, true}},
        {"a merged file without Volume column",
         {h + "2024-01-04,1,1,1,1,5\n", "Date,Open,High,Low,Close\n2024-02-05,1,1,1,1\n"},
         second,
         {note("日", 1004), note("週", 1004), note("月", 1004)},
         {false, false, false},
         {true, true, true}},
        {"a zero volume before the written periods",
         {monthly},
         h + "2015-01-10,1,1,1,1,9\n",
         {},
         {true, true, true},
         {true, true, true}},
        {"weeks and months that mix while the 300 days do not",
         {yahoo},
         h + "2021-02-01,1,1,1,1,9\n",
         {note("週", 1004), note("月", 1004)},
         {true, false, false},
         {true, true, true}},
        {"the second code mixing",
         {h + "2024-01-04,1,1,1,1,5\n2024-01-05,1,1,1,1,6\n"},
         h + "2024-01-04,1,1,1,1,9\n2024-01-05,1,1,1,1,0\n",
         {note("日", 7203)},
         {true, true, true},
         {false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        ImportFixture fixture;
        std::vector<SecurityCsv> securities;
        for (std::size_t k = 0; k < c.files.size(); ++k)
            securities.push_back({1004, fixture.write_csv(std::to_string(k) + ".csv", c.files[k])});
        // Added last, so that 1004 stays first and sets the calendar.
        securities.push_back({7203, fixture.write_csv("7203.csv", c.second)});
        const ImportResult result = fixture.import(securities);
        EXPECT_EQ(result.notes, c.notes);
        // Volumes are not negative here, so a sum above zero means that some record has one. It
        // relies on the three period kinds having consecutive values from the daily one on.
        const auto volume_written = [&](int code) {
            std::array<bool, 3> written{};
            for (std::size_t k = 0; k < written.size(); ++k) {
                double sum = 0;
                for (const PriceRecord& record : records_of(marketdata::price_file(
                         fixture.data, static_cast<marketdata::PeriodKind>(marketdata::kDaily + k), code)))
                    sum += record.volume;
                written[k] = sum > 0;
            }
            return written;
        };
        EXPECT_EQ(volume_written(1004), c.volume_1004);
        EXPECT_EQ(volume_written(7203), c.volume_7203);
    }
}

// A Yahoo-style history saved after the close: rows from 1965, a volume
// from June 2002 on with a zero on four single days. Its 300 days and weeks
// keep their volume, so the panel shows what the same weeks with their
// volume give (a history of those years only, every day with a volume);
// its 300 months reach back before the volume starts and are written
// without.
TEST(FolderImport, AYahooHistoryKeepsItsWeeklyVolume) {
    // Real-shaped: daily moves of up to 2 % either way from 18,000 yen, more
    // shares traded on falling days.
    std::vector<testsupport::CsvDay> days;
    // A fixed start makes the same history on each run. The multiplication is unsigned and wraps
    // without undefined behaviour.
    std::uint32_t seed = 2026;
    const auto uniform = [&] {
        seed = seed * 1103515245u + 12345u;
        // The shift binds before the mask, so this takes 15 bits above the low 16 and scales them
        // to 0 to 1, both ends included.
        return static_cast<double>(seed >> 16 & 0x7FFF) / 0x7FFF;
    };
    const std::set<year_month_day> zero_days{2019y / January / 23d, 2019y / April / 19d,
                                             2019y / September / 3d, 2020y / June / 23d};
    double close = 18000;
    for (sys_days day{1965y / January / 5d}; day <= sys_days{2026y / December / 11d};
         day += std::chrono::days{1}) {
        if (weekday{day} == Saturday || weekday{day} == Sunday) continue;
        // A day opens at the previous close. The move runs from about -0.01996 to 0.02004, so
        // prices drift up slightly.
        const double open = close, move = (uniform() - 0.499) * 0.04;
        close = open * (1 + move);
        // Cuts to whole cents. High and low are set half a percent outside open and close, so the
        // cut cannot bring the high under the low.
        const auto cents = [](double price) { return static_cast<std::int64_t>(price * 100); };
        const year_month_day date{day};
        const bool without = date < 2002y / June / 1d || zero_days.contains(date);
        // A falling day trades 1.25 to 3.75 thousand million shares and another day 0.5 to 1.5, so
        // a zero comes solely from `without`. Such days draw no number for their volume, which
        // shifts the numbers that follow.
        days.push_back(
            {date,
             {cents(open), cents(std::max(open, close) * 1.005), cents(std::min(open, close) * 0.995),
              cents(close)},
             without ? 0 : static_cast<std::int64_t>((move < 0 ? 2.5e9 : 1e9) * (0.5 + uniform()))});
    }
    const auto since_2015 = std::find_if(days.begin(), days.end(), [](const testsupport::CsvDay& d) {
        return d.date >= 2015y / January / 5d;
    });
    // Copied from the finished days and not generated again, so the prices are the same and the
    // volume is the one difference.
    std::vector<testsupport::CsvDay> without_volume = days;
    for (testsupport::CsvDay& d : without_volume) d.volume = 0;

    // Keeps the fixture with its result, since files in its folder are still compared after the
    // import.
    struct Imported {
        ImportFixture fixture;
        ImportResult result;
        std::string composite;
    };
    const auto imported = [](const std::vector<testsupport::CsvDay>& rows) {
        auto run = std::make_unique<Imported>();
        run->result = run->fixture.import(
            {{1004, run->fixture.write_csv("N225.csv",
                                           testsupport::price_csv(testsupport::CsvShape::Yahoo, rows))}});
        // The store is needed for the start alone; the label's text is copied out before it goes.
        marketdata::PriceStore store;
        run->composite =
            panel::run_startup(store, run->fixture.root.path, 2026y / December / 14d)["Label7(0)"].text;
        return run;
    };
    const auto whole = imported(days);
    const auto recent = imported(std::vector<testsupport::CsvDay>(since_2015, days.end()));
    const auto volumeless = imported(without_volume);

    // The 300 months to December 2026 begin in January 2002, and January to May of that year have
    // no volume.
    EXPECT_THAT(whole->result.notes, testing::Contains(testing::HasSubstr("出来高のない月があるため")));
    // The 300 weeks reach back to 15 March 2021 and the 300 days to 20 October 2025. Both start
    // after the four zero days, so they have no gap to report.
    EXPECT_THAT(whole->result.notes, testing::Not(testing::Contains(testing::HasSubstr("週足"))));
    EXPECT_THAT(whole->result.notes, testing::Not(testing::Contains(testing::HasSubstr("日足"))));
    // Months are not compared: the longer history has 300 of them, the one from 2015 just 144.
    for (const marketdata::PeriodKind kind : {marketdata::kDaily, marketdata::kWeekly}) {
        const fs::path file = marketdata::price_file(whole->fixture.data, kind, 1004);
        EXPECT_EQ(file_text(file), file_text(marketdata::price_file(recent->fixture.data, kind, 1004)))
            << kind;
        // Equal files could both lack a volume, so the newest record is checked to have one.
        EXPECT_GT(records_of(file).back().volume, 0) << kind;
    }
    EXPECT_EQ(whole->composite, recent->composite);
    // Weighed by the weeks' volumes, the index is not the one without them.
    EXPECT_NE(whole->composite, volumeless->composite);
}

TEST(FolderImport, SecurityArguments) {
    // The argument is divided at the first equals sign, so a path may contain others.
    const SecurityCsv parsed = parse_security_argument("7203=dir/a=b.csv");
    EXPECT_EQ(parsed.code, 7203);
    EXPECT_EQ(parsed.csv, fs::path("dir/a=b.csv"));
    EXPECT_EQ(parse_security_argument("1000=x").code, 1000);
    EXPECT_EQ(parse_security_argument("9999=x").code, 9999);
    // Four characters are not enough: 0999 is below 1000 and +100 is not made of digits alone. A
    // missing code, path or equals sign is refused as well.
    for (const char* bad :
         {"999=a.csv", "10000=a.csv", "0999=a.csv", "12a4=a.csv", "+100=a.csv", "1004=", "1004", "=a.csv"}) {
        EXPECT_THROW(parse_security_argument(bad), std::invalid_argument) << bad;
    }
}

struct CommandRun {
    int status;
    std::string out, err;
};

// Runs a shell command inside the folder, so relative arguments work as for a user. The paths are
// quoted to hold spaces. Both outputs go to files that are read and then deleted, which keeps them
// out of the folder's contents.
CommandRun run_in(const fs::path& folder, const std::string& command) {
    const fs::path out = folder / "stdout.txt", err = folder / "stderr.txt";
    const int status = std::system(
        ("cd '" + folder.string() + "' && " + command + " >'" + out.string() + "' 2>'" + err.string() + "'")
            .c_str());
    // A program ended by a signal has no exit status; -1 keeps it apart from the statuses a test
    // expects.
    CommandRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, file_text(out), file_text(err)};
    fs::remove(out);
    fs::remove(err);
    return run;
}

// The two programs as a user runs them: import, then the text panel in the
// folder that holds `driver`.
TEST(ImportProgram, ImportsAndThePanelStartsOnTheResult) {
    ImportFixture fixture;
    const std::vector<Day> days = trading_days(2023y / January / 4d, 400);
    fixture.write_csv("n225.csv", csv_text(days, '\t', '/'));
    fixture.write_csv("bad.csv", "Date,Open,High,Low,Close\n2024-03-04,1,1,2,1\n");

    // The program's path is a string literal from the build and joins with the text beside it.
    CommandRun run = run_in(fixture.root.path, OPTION225_IMPORT " --out data 1004=n225.csv");
    ASSERT_EQ(run.status, 0) << run.err;
    // The output folder was given as a relative path and is reported as an absolute one.
    EXPECT_EQ(run.out, fixture.data.string() + ": 日足 300、週足 82、月足 19 期間を書きました\n" +
                           (fixture.root.path / "driver").string() + ": data/ を指しています\n");
    run = run_in(fixture.root.path, OPTION225_TEXT);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out,
                testing::HasSubstr(numbers::format_pattern(marketdata::date_number(days.back().date),
                                                           "0000年00月00日付終値") +
                                   "  [" + numbers::format_pattern(days.back().prices.close, "####0") + "]"));

    run = run_in(fixture.root.path, OPTION225_IMPORT " --out data 1004=n225.csv");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, fixture.data.string() + ": 既にあります (置き換えるときは --force を付けます)\n");
    // The data folder exists, and force gets the import past that, so the rows are what it fails
    // on. The message names the file as it was given.
    run = run_in(fixture.root.path, OPTION225_IMPORT " --force --out data 1004=bad.csv");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "bad.csv: 2 行目: 高値 1 が安値 2 より低くなっています\n");
    // Files that give a day differently: the later file's day with --prefer-later.
    fixture.write_csv("a.csv", "Date,Open,High,Low,Close\n2024-01-04,1,1,1,1\n");
    fixture.write_csv("b.csv", "Date,Open,High,Low,Close\n2024-01-04,1,1,1,0.99\n");
    run = run_in(fixture.root.path,
                 OPTION225_IMPORT " --force --prefer-later --out data 1004=a.csv 1004=b.csv");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out,
                testing::HasSubstr("b.csv: 2 行目: 日付 2024-01-04 の終値 0.99 を、a.csv の 2 行目の 1.00 "
                                   "に代えて採りました\n"));
    // Two files of 25 bad rows each: the first twenty problems, then the count of the others.
    std::string bad_rows = "Date,Open,High,Low,Close\n";
    // Rows 10 to 34 run past the end of January, but with two columns instead of five they are
    // reported for their length and not for the date.
    for (int row = 0; row < 25; ++row) bad_rows += "2024-01-" + std::to_string(10 + row) + ",x\n";
    fixture.write_csv("bad25.csv", bad_rows);
    run = run_in(fixture.root.path, OPTION225_IMPORT " --force --out data 1004=bad25.csv 7203=bad25.csv");
    EXPECT_EQ(run.status, 1);
    std::string listed;
    for (int line = 2; line <= 21; ++line)
        listed += "bad25.csv: " + std::to_string(line) + " 行目: 列が 2 個しかありません (5 個要ります)\n";
    EXPECT_EQ(run.err, listed + "ほか 30 件の誤りがあります\n");
    // Far more than any price history, refused before it is read.
    fixture.write_csv("huge.csv", "Date,Open,High,Low,Close\n");
    // One byte above the limit of 64 MiB. Resizing makes the file that long without writing any
    // rows.
    fs::resize_file(fixture.root.path / "huge.csv", (std::uintmax_t{64} << 20) + 1);
    run = run_in(fixture.root.path, OPTION225_IMPORT " --force --out data 1004=huge.csv");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "huge.csv: ファイルが大きすぎます (上限 64 MiB)\n");
    run = run_in(fixture.root.path, OPTION225_IMPORT " --out data 999=n225.csv");
    // Status 2 marks a wrong command line, 1 a fault in the files or folders.
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err,
                testing::StartsWith(
                    "option225-import: security code \"999\" is not a number from 1000 to 9999 (usage:"));
    run = run_in(fixture.root.path, OPTION225_IMPORT " --help");
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.out, testing::HasSubstr("The FIRST security given sets the calendar"));
}

// Each download as it comes, imported by the program: the text panel in the
// result shows the file's last close and date; the holidays are the
// exchange's closures of the year the clock gives.
TEST(ImportProgram, ImportsEachDownloadAsItComes) {
    std::vector<testsupport::CsvDay> days =
        testsupport::made_up_days(sys_days{2025y / September / 1d}, sys_days{2025y / November / 28d});
    // Removes one of the 65 weekdays but no whole week or month, which gives the 64 days, 13 weeks
    // and 3 months expected for each shape.
    days[20].without_data = true;
    std::vector<testsupport::CsvDay> from_1965 =
        testsupport::made_up_days(sys_days{1965y / January / 5d}, sys_days{1965y / February / 26d}, 125'000);
    // The old rows go before the recent ones. They are 39 weekdays, the number in the note on rows
    // before 1970.
    from_1965.insert(from_1965.end(), days.begin(), days.end());
    const std::string notice = "n225.csv: 最後の日付の行の後の、日付のない 1 行を読み飛ばしました\n";
    // `days` is a reference, so the vectors above must outlive the cases.
    struct Case {
        testsupport::CsvShape shape;
        const std::vector<testsupport::CsvDay>& days;
        std::string notes;
    };
    // The shapes differ in how they show the day without data: the Yahoo one has a row of empty
    // values, which is noted, while the others cause no note for it.
    const Case cases[] = {
        {testsupport::CsvShape::NikkeiJapanese, days, notice},
        {testsupport::CsvShape::NikkeiEnglish, days, notice},
        {testsupport::CsvShape::Yahoo, from_1965,
         "n225.csv: 1970 年より前の日付の 39 行を読み飛ばしました\nn225.csv: 値が null か空の 1 "
         "行を読み飛ばしました\n"},
        {testsupport::CsvShape::Plain, days, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        ImportFixture fixture;
        fixture.write_csv("n225.csv", testsupport::price_csv(c.shape, c.days));
        // The last argument sets the program's date, so the holidays are those of 2025 whenever
        // the test runs.
        testsupport::ProgramRun run = testsupport::run_program(
            {OPTION225_IMPORT, {"--out", "data", "1004=n225.csv"}, fixture.root.path, "2025-12-01"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.notes + fixture.data.string() + ": 日足 64、週足 13、月足 3 期間を書きました\n" +
                               (fixture.root.path / "driver").string() + ": data/ を指しています\n");
        EXPECT_EQ(file_text(fixture.data / "holidays"),
                  "1/1\n1/2\n1/3\n1/13\n2/11\n2/24\n3/20\n4/29\n5/5\n5/6\n7/21\n8/11\n9/15\n9/23\n10/13\n11/"
                  "3\n11/24\n12/31\n");

        // The panel gets the same date, a Monday, and shows the close of the Friday before.
        run = testsupport::run_program({OPTION225_TEXT, {}, fixture.root.path, "2025-12-01"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_THAT(run.out,
                    testing::HasSubstr("2025年11月28日付終値  [" +
                                       numbers::format_pattern(days.back().cents[3] / 100.0, "####0") + "]"));
    }
}

// Millions of bad rows would make millions of messages: the program lists
// twenty, counts the others and stays within a small multiple of the file's
// size, where a reader holding every line or every message runs out.
TEST(ImportProgram, AFileOfBadRowsTakesLittleMemory) {
    const std::string row = "2024-01-05,x\n";
    // A row has 13 bytes, so 6 MiB hold 483,958 of them.
    const std::size_t rows = (std::size_t{6} << 20) / row.size();
    std::string text = "Date,Open,High,Low,Close\n";
    text.reserve(text.size() + rows * row.size());
    for (std::size_t k = 0; k < rows; ++k) text += row;
    ImportFixture fixture;
    fixture.write_csv("bad.csv", text);

    // The address space is limited to 96 MiB, 16 times the file's size. An import that kept a
    // message per row would have to fit them all in that.
    const testsupport::ProgramRun run =
        testsupport::run_program({.program = OPTION225_IMPORT,
                                  .arguments = {"--out", "data", "1004=bad.csv"},
                                  .folder = fixture.root.path,
                                  .limit = std::chrono::seconds(60),
                                  .address_space = std::size_t{96} << 20});
    EXPECT_EQ(run.status, 1) << testsupport::ending(run);
    std::string listed;
    for (int line = 2; line <= 21; ++line)
        listed += "bad.csv: " + std::to_string(line) + " 行目: 列が 2 個しかありません (5 個要ります)\n";
    // The count of the others, 483,938, proves that reading went on to the end of the file after
    // the listing stopped.
    EXPECT_EQ(run.err, listed + "ほか " + std::to_string(rows - 20) + " 件の誤りがあります\n");
    EXPECT_FALSE(fs::exists(fixture.data));
}

TEST(ImportProgram, WritesTheClosuresOfTheYearAskedFor) {
    ImportFixture fixture;
    fixture.write_csv("n225.csv", csv_text(trading_days(2024y / March / 4d, 5), ',', '-'));
    // The program's date lies in 2025 and the option asks for 2026, so the list shows that the
    // option goes before the clock.
    testsupport::ProgramRun run =
        testsupport::run_program({OPTION225_IMPORT,
                                  {"--holidays-year", "2026", "--out", "data", "1004=n225.csv"},
                                  fixture.root.path,
                                  "2025-06-01"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Only weekday closures are listed: 3 January is absent because it is a Saturday in 2026,
    // while the list for 2025 has it.
    EXPECT_EQ(file_text(fixture.data / "holidays"),
              "1/1\n1/2\n1/12\n2/11\n2/23\n3/20\n4/29\n5/4\n5/5\n5/6\n7/20\n8/11\n9/21\n9/22\n9/23\n10/"
              "12\n11/3\n11/23\n12/31\n");

    // 2006 is one below the range, and 26 is not completed to 2026. The file h.txt does not exist,
    // but the message is about the two options, so they are compared before it is opened.
    for (const auto& [arguments, message] : {
             std::pair<std::vector<std::string>, std::string>{
                 {"--holidays-year", "2006"}, "--holidays-year 2006 is not a year from 2007 to 2099"},
             {{"--holidays-year", "26"}, "--holidays-year 26 is not a year from 2007 to 2099"},
             {{"--holidays-year", "2026", "--holidays", "h.txt"},
              "--holidays and --holidays-year exclude each other"},
         }) {
        // The bound arguments are const, so the common ones are added to a copy.
        std::vector<std::string> all = arguments;
        all.insert(all.end(), {"--force", "--out", "data", "1004=n225.csv"});
        run = testsupport::run_program({OPTION225_IMPORT, all, fixture.root.path});
        EXPECT_EQ(run.status, 2);
        EXPECT_THAT(run.err, testing::StartsWith("option225-import: " + message + " (usage:"));
    }
}

}  // namespace
