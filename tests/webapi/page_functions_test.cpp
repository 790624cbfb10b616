// The page's C functions, called as the page calls them, against what the
// native programs compute from the same files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "appsupport/program_support.h"
#include "chart/chart_data.h"
#include "design/design.h"
#include "importer/import_dialogue.h"
#include "importer/import_report.h"
#include "marketdata/data_writer.h"
#include "panel/control_table.h"
#include "panel/option_panel.h"
#include "panel/panel_state.h"
#include "tests/support/error_message.h"
#include "tests/support/temp_folder.h"

extern "C" {
char* option225_design();
char* option225_words();
char* option225_panel(const char* working_folder, const char* typed);
char* option225_data_folders(const char* working_folder);
char* option225_folder_reads(const char* root_folder, const char* working_folder);
char* option225_first_run(const char* own_folder);
char* option225_read_csvs(const char* request_json);
char* option225_import_csvs(const char* request_json);
char* option225_chart(const char* working_folder);
}

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kSample = OPTION225_SAMPLE_FOLDER;

// The text of a page function's answer, freed; the functions that enter a
// folder leave the test where it was.
template <typename Call>
std::string text_of(Call call) {
    const fs::path here = fs::current_path();
    char* text = call();
    fs::current_path(here);
    const std::string answer = text;
    std::free(text);
    return answer;
}

// The answer as the page reads it.
template <typename Call>
json answer_of(Call call) {
    return json::parse(text_of(call));
}

// What the native programs compute in `folder`, run there as the page's
// functions run, so that messages name the same files.
template <typename Compute>
auto native_in(const fs::path& folder, Compute compute) {
    const fs::path here = fs::current_path();
    fs::current_path(folder);
    struct Back {
        fs::path here;
        ~Back() { fs::current_path(here); }
    } back{here};
    return compute();
}

panel::PanelState native_panel(const fs::path& folder) {
    return native_in(folder, [] {
        marketdata::PriceStore store;
        return panel::run_startup(store, ".", appsupport::local_today());
    });
}

TEST(PageApi, TheDesignIsTheControlTable) {
    const json design = answer_of([] { return option225_design(); });
    const auto& table = panel::control_table();
    ASSERT_EQ(design["controls"].size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const json& control = design["controls"][i];
        EXPECT_EQ(control["name"], table[i].name);
        EXPECT_EQ(control["text"], table[i].text);
        EXPECT_EQ(std::make_tuple(control["left"], control["top"], control["width"], control["height"]),
                  std::make_tuple(json(table[i].left), json(table[i].top), json(table[i].width),
                                  json(table[i].height)));
    }
    EXPECT_EQ(design["window"]["caption"], panel::window_design().caption);
    EXPECT_EQ(design["twipsPerPixel"], design::kTwipsPerPixel);
}

// The answers but the panel's (whose controls stand in table order) have the
// keys of each object in the order of their names, as they always had.
TEST(PageApi, AnswersHaveTheirKeysInNameOrder) {
    const std::function<char*()> calls[] = {
        [] { return option225_design(); },
        [] { return option225_words(); },
        [] { return option225_chart(kSample.c_str()); },
        [] { return option225_chart("/no/such/folder"); },
        [] { return option225_panel("/no/such/folder", nullptr); },
        [] { return option225_data_folders(kSample.c_str()); },
        [] { return option225_folder_reads(kSample.c_str(), kSample.c_str()); },
        [] { return option225_first_run("/own"); },
    };
    for (const auto& call : calls) {
        const std::string text = text_of(call);
        EXPECT_EQ(nlohmann::ordered_json::parse(text).dump(), json::parse(text).dump()) << text.substr(0, 80);
    }
}

// The panel is the text tool's JSON of the native start-up, a typed price
// recomputed as 手動算出 does; a folder that cannot be read answers the
// native one-line message.
TEST(PageApi, ThePanelIsTheNativeStartUp) {
    const json started = answer_of([] { return option225_panel(kSample.c_str(), nullptr); });
    EXPECT_EQ(started["panel"], json::parse(panel::render_json(native_panel(kSample))));
    EXPECT_EQ(started["sampleData"], true);
    EXPECT_FALSE(started.contains("message"));

    const json typed = answer_of([] { return option225_panel(kSample.c_str(), "２８，６９８．２６"); });
    panel::PanelState state = native_panel(kSample);
    state[panel::kTypedPriceBox].text = "２８，６９８．２６";
    ASSERT_EQ(panel::command1_click(state), panel::RecalcResult::Done);
    EXPECT_EQ(typed["panel"], json::parse(panel::render_json(state)));
    EXPECT_NE(typed["panel"], started["panel"]);

    EXPECT_EQ(answer_of([] { return option225_panel(kSample.c_str(), "1e39"); })["message"],
              panel::kTooLargeMessage);

    const testsupport::TempFolder empty;
    marketdata::write_file(empty.path / "driver", "nowhere/\n");
    const std::string native = testsupport::error_message_of([&] { native_panel(empty.path); });
    ASSERT_FALSE(native.empty());
    const json broken = answer_of([&] { return option225_panel(empty.path.c_str(), nullptr); });
    EXPECT_EQ(broken, json({{"error", appsupport::one_line(native)}}));
    EXPECT_THAT(broken["error"].get<std::string>(), testing::HasSubstr("nowhere"));
    EXPECT_EQ(answer_of([] { return option225_panel("/no/such/folder", nullptr); }),
              json({{"error", "/no/such/folder: フォルダが見つかりません"}}));
}

// The files the page copies of a folder, with the `driver` it writes for
// the place of the data folder, are all the panel and the chart need: the
// copy shows what the folder shows.
TEST(DataApi, TheFolderReadsAreWhatThePanelAndTheChartRead) {
    const testsupport::TempFolder copy;
    const json places = answer_of([] { return option225_data_folders(kSample.c_str()); });
    ASSERT_EQ(places["drivers"].size(), 1u);
    EXPECT_FALSE(places.contains("open"));  // the sample's `driver` names a folder beside it
    marketdata::write_file(copy.path / "driver", places["drivers"][0].get<std::string>() + "\n");
    std::size_t copied = 0;
    for (int round = 0; round < 3; ++round) {
        const json reads = answer_of([] { return option225_folder_reads(kSample.c_str(), kSample.c_str()); });
        copied = 0;
        for (const json& file : reads["files"]) {
            const fs::path relative = file.get<std::string>();
            EXPECT_TRUE(relative.is_relative()) << relative;
            EXPECT_NE(relative, "driver");
            if (!fs::is_regular_file(kSample / relative)) continue;  // not there, or the data folder itself
            fs::create_directories((copy.path / relative).parent_path());
            fs::copy_file(kSample / relative, copy.path / relative, fs::copy_options::overwrite_existing);
            ++copied;
        }
    }
    EXPECT_GE(copied, 5u);  // the date indexes, the price files and the holidays
    EXPECT_EQ(answer_of([&] { return option225_panel(copy.path.c_str(), nullptr); }),
              answer_of([] { return option225_panel(kSample.c_str(), nullptr); }));
    EXPECT_EQ(answer_of([&] { return option225_chart(copy.path.c_str()); }),
              answer_of([] { return option225_chart(kSample.c_str()); }));

    // A data folder a Windows tool named, which no copy reaches as written.
    const testsupport::TempFolder windows;
    marketdata::write_file(windows.path / "driver", "C:\\JQDATA\\\n");
    const json far = answer_of([&] { return option225_data_folders(windows.path.c_str()); });
    EXPECT_EQ(far["drivers"], json({"JQDATA/", "../JQDATA/"}));
    EXPECT_THAT(far["open"].get<std::string>(), testing::StartsWith("C:\\JQDATA"));
}

TEST(DataApi, TheFirstRunIsTheFirstRunWindowsText) {
    const json first = answer_of([] { return option225_first_run("/own"); });
    EXPECT_EQ(first["explanation"], importer::first_run_explanation({"/own", true}));
    EXPECT_EQ(first["openSample"], importer::kOpenSampleCaption);
}

// Chosen files read and imported as the import window does: its report,
// then its question before replacing, then the offer of the later file's
// days when two files disagree.
TEST(DataApi, ChosenFilesAreReadAndImportedInTheImportWindowsWords) {
    const testsupport::TempFolder root;
    const fs::path uploads = root.path / "uploads", own = root.path / "own";
    const std::string header = "Date,Open,High,Low,Close\n";
    // 40 weekdays of December 2023 and January 2024, the last closing at 30000.
    std::string days = header;
    int count = 0;
    for (std::chrono::sys_days day{std::chrono::year{2023} / 12 / 4}; count < 40;
         day += std::chrono::days{1}) {
        const std::chrono::weekday w{day};
        if (w == std::chrono::Saturday || w == std::chrono::Sunday) continue;
        const std::chrono::year_month_day date{day};
        char row[80];
        std::snprintf(row, sizeof row, "%d-%02u-%02u,%d,%d,%d,%d\n", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), 29961 + count,
                      29970 + count, 29950 + count, 29961 + count);
        days += row;
        ++count;
    }
    marketdata::write_file(uploads / "a.csv", days);
    marketdata::write_file(uploads / "b.csv", header + "2024-01-26,30000,30200,29990,30100.75\n");
    marketdata::write_file(uploads / "bad.csv", header + "2024-01-04,1,1,2,1\n");
    const auto request = [&](std::vector<std::string> files, bool force = false, bool prefer_later = false) {
        return json{{"uploads", uploads.string()},
                    {"files", files},
                    {"folder", own.string()},
                    {"force", force},
                    {"preferLater", prefer_later}}
            .dump();
    };
    const auto report = [](const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
        return text;
    };

    const std::string bad = request({"bad.csv"});
    const json unreadable = answer_of([&] { return option225_read_csvs(bad.c_str()); });
    EXPECT_EQ(unreadable["readable"], false);
    EXPECT_EQ(unreadable["report"], report(native_in(uploads, [&] {
                  return importer::read_report({importer::read_price_file("bad.csv")}, {own, true});
              })));

    const std::string one = request({"a.csv"});
    const json readable = answer_of([&] { return option225_read_csvs(one.c_str()); });
    EXPECT_EQ(readable["readable"], true);
    EXPECT_THAT(readable["report"].get<std::string>(),
                testing::StartsWith("a.csv：40 日分、2023/12/04 〜 2024/01/26"));

    const json imported = answer_of([&] { return option225_import_csvs(one.c_str()); });
    EXPECT_EQ(imported["imported"], true);
    EXPECT_THAT(imported["report"].get<std::string>(), testing::StartsWith("このブラウザに取り込みました。"));
    EXPECT_EQ(native_panel(own)["Text1"].text, "30000");

    const json question = answer_of([&] { return option225_import_csvs(one.c_str()); });
    EXPECT_EQ(question["imported"], false);
    EXPECT_EQ(question["accept"], importer::kReplaceAccept);
    EXPECT_THAT(question["question"].get<std::string>(), testing::StartsWith("このブラウザには"));
    EXPECT_EQ(question["yes"], json({{"force", true}, {"preferLater", false}}));

    const std::string both = request({"a.csv", "b.csv"}, true);
    const json offered = answer_of([&] { return option225_import_csvs(both.c_str()); });
    EXPECT_EQ(offered["imported"], false);
    EXPECT_EQ(offered["question"], importer::kLaterWinsQuestion);
    EXPECT_EQ(offered["yes"], json({{"force", true}, {"preferLater", true}}));
    EXPECT_EQ(offered["accept"], importer::kLaterWinsAccept);
    EXPECT_EQ(native_panel(own)["Text1"].text, "30000");  // nothing was written

    const std::string later = request({"a.csv", "b.csv"}, true, true);
    const json taken = answer_of([&] { return option225_import_csvs(later.c_str()); });
    EXPECT_EQ(taken["imported"], true);
    EXPECT_FALSE(taken.contains("question"));
    EXPECT_EQ(native_panel(own)["Text1"].text, "30101");
}

// The chart is the native chart model: its candles with their read-outs,
// the newest one's on top; a folder the chart cannot read answers its one
// line.
TEST(ChartApi, TheChartIsTheNativeModel) {
    const json chart = answer_of([] { return option225_chart(kSample.c_str()); });
    marketdata::PriceStore store;
    const chart::ChartData data = chart::load_chart_data(store, kSample, appsupport::local_today());
    ASSERT_EQ(chart["price"]["candles"].size(), data.candles.size());
    ASSERT_EQ(chart["price"]["readouts"].size(), data.candles.size());
    for (std::size_t i = 0; i < data.candles.size(); i += 37) {
        EXPECT_EQ(chart["price"]["readouts"][i], chart::readout(data.candles[i]));
        EXPECT_EQ(chart["price"]["candles"][i][4], data.candles[i].close);
    }
    EXPECT_EQ(chart["readout"], chart::readout(data.candles.back()));
    EXPECT_THAT(chart["title"].get<std::string>(), testing::HasSubstr(design::kSampleDataNotice));
    EXPECT_EQ(chart["weekly"]["weeks"].size(), data.weeks.size());
    EXPECT_EQ(chart["odds"]["cells"].size(), chart::risk_table(data).cells.size());

    const testsupport::TempFolder empty;
    const std::string native = testsupport::error_message_of([&] {
        native_in(empty.path, [] {
            marketdata::PriceStore broken;
            return chart::load_chart_data(broken, ".", appsupport::local_today());
        });
    });
    ASSERT_FALSE(native.empty());
    EXPECT_EQ(answer_of([&] { return option225_chart(empty.path.c_str()); }),
              json({{"error", appsupport::one_line(native)}}));
}

}  // namespace
