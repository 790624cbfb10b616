/*
 * Checks the Japanese text shown to a person around an import: the report on the files read, the
 * offer to let later files win, the report on what was written, and the question asked before
 * replacing. A fixture writes small generated CSV files into its own temporary folder and builds a
 * request from them. The tests hand these to the real reading and import functions, then compare
 * the returned lines or flags. Each case in a table gets a fresh fixture, so folders and files
 * left by one case cannot affect the next.
 */
#include "importer/import_report.h"

#include "importer/import_dialogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "marketdata/data_format.h"
#include "marketdata/data_writer.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace importer;
using namespace std::chrono;
namespace fs = std::filesystem;

const std::string kHeader = "Date,Open,High,Low,Close,Volume\n";

// `count` rows of weekdays from 2024-01-01, or of bad prices.
std::string rows(int count, bool bad = false) {
    std::string text = kHeader;
    sys_days day{2024y / January / 1d};
    // The day advances on every pass but `i` only after a row is written, so `count` is a number
    // of rows, not calendar days. Six rows run from Monday 1 January to Monday 8 January, with the
    // weekend of the 6th and 7th passed over.
    for (int i = 0; i < count; ++day += days{1}) {
        if (weekday{day} == Saturday || weekday{day} == Sunday) continue;
        const year_month_day date{day};
        // A bad row has only its Open field unreadable, so it yields one problem, and the problem
        // counts expected below equal the row counts.
        text += std::to_string(static_cast<int>(date.year())) + "/" +
                std::to_string(static_cast<unsigned>(date.month())) + "/" +
                std::to_string(static_cast<unsigned>(date.day())) + (bad ? ",x,1,1,1,1\n" : ",1,1,1,1,1\n");
        ++i;
    }
    return text;
}

struct ReportFixture {
    testsupport::TempFolder root;
    fs::path write_csv(const std::string& name, const std::string& text) {
        marketdata::write_file(root.path / name, text);
        return root.path / name;
    }
    // The files are named a.csv, b.csv and so on by position, and the expected lines use those
    // names. All go under the one code 1004, so they are merged as files of the same security and
    // can disagree with each other.
    ImportRequest request(const std::vector<std::string>& files) {
        std::vector<SecurityCsv> securities;
        for (std::size_t k = 0; k < files.size(); ++k)
            securities.push_back(
                {1004, write_csv(std::string(1, static_cast<char>('a' + k)) + ".csv", files[k])});
        return working_folder_request(root.path / "own", securities, 2025y);
    }
};

// Each file's line gives its true count of problems; the first 20 of all
// files are listed, then the count of the rest.
TEST(ImportReport, ListsTwentyProblemsThenCountsTheRest) {
    struct Case {
        std::vector<int> bad_rows;  // of each file
        std::vector<std::string> file_lines;
        std::string rest;  // the line after the 20 listed
    };
    // Two files with 15 problems each make 30, so 20 are listed and 10 remain. The limit is shared
    // by the files, while each file's own line still says 15. One file with 25 leaves 5.
    const Case cases[] = {
        {{15, 15},
         {"a.csv：読めません（誤り 15 件）", "b.csv：読めません（誤り 15 件）"},
         "ほか 10 件の誤りがあります。"},
        {{25}, {"a.csv：読めません（誤り 25 件）"}, "ほか 5 件の誤りがあります。"},
    };
    for (const Case& c : cases) {
        ReportFixture fixture;
        std::vector<FileRead> reads;
        for (std::size_t k = 0; k < c.bad_rows.size(); ++k)
            reads.push_back(read_price_file(fixture.write_csv(
                std::string(1, static_cast<char>('a' + k)) + ".csv", rows(c.bad_rows[k], true))));
        const std::vector<std::string> lines = read_report(reads, {fixture.root.path});
        // Besides the file lines there are two more lines, the 20 listed problems and the closing
        // count: 2 + 2 + 20 + 1 = 25 lines in the first case, 24 in the second.
        ASSERT_EQ(lines.size(), c.file_lines.size() + 2 + kListedProblems + 1);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + c.file_lines.size()), c.file_lines);
        // This is the last listed problem, just before the closing count; a row number in it shows
        // that the list really fills all its places.
        EXPECT_THAT(lines[c.file_lines.size() + 2 + kListedProblems - 1], testing::HasSubstr(" 行目: "));
        EXPECT_EQ(lines.back(), c.rest);
    }
}

// The later file's days are offered only when every problem is a day that
// two files give differently.
TEST(ImportReport, OffersTheLaterFilesDaysOnlyForDisagreementsAlone) {
    const std::string day4 = "2024-01-04,1,1,1,1,1\n";
    // Only the close differs from `day4`, 0.99 against 1, which is enough for the two files to
    // disagree.
    const std::string other_day4 = "2024-01-04,1,1,1,0.99,1\n";
    struct Case {
        const char* rule;
        std::vector<std::string> files;
        std::size_t problems;
        bool offer;
    };
    // In the second case b.csv also contradicts itself on 5 January. Choosing the later file
    // cannot settle that, so one such problem withdraws the offer even though the other one is a
    // disagreement between files.
    const Case cases[] = {
        {"a disagreement alone", {kHeader + day4, kHeader + other_day4}, 1, true},
        {"a disagreement and a day twice in one file",
         {kHeader + day4, kHeader + other_day4 + "2024-01-05,1,1,1,1,1\n2024-01-05,2,2,2,2,1\n"},
         2,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        ReportFixture fixture;
        const ImportOutcome outcome = import_outcome(fixture.request(c.files));
        EXPECT_FALSE(outcome.result);
        EXPECT_EQ(outcome.problems.size(), c.problems);
        EXPECT_EQ(outcome.later_may_win, c.offer);
    }
}

// The written report tells of the days left out of the folder only when
// some were.
TEST(ImportReport, TellsOfOlderDaysOnlyWhenSomeWereLeftOut) {
    struct Case {
        int days;
        std::vector<std::string> older;  // the line, when any
    };
    // The folder takes 300 days at most. Exactly 300 leaves nothing out, while 305 leaves out the
    // 5 oldest, so the cases sit on both sides of the limit.
    const Case cases[] = {
        {12, {}},
        {300, {}},
        {305, {"　a.csv の古い 5 日分は書いていません（データフォルダに入るのは新しい 300 日分までです）。"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        ReportFixture fixture;
        const ImportRequest request = fixture.request({rows(c.days)});
        const ImportOutcome outcome = import_outcome(request);
        ASSERT_TRUE(outcome.result);
        const std::vector<std::string> lines =
            written_report(read_price_file(request.securities.front().csv), request, *outcome.result,
                           {fixture.root.path / "own"});
        // Only the lines about older days are compared, so other wording in the report can change
        // without failing this check. An empty list means that no such line was written.
        std::vector<std::string> older;
        for (const std::string& line : lines)
            if (line.find("古い") != std::string::npos) older.push_back(line);
        EXPECT_EQ(older, c.older);
        EXPECT_EQ(lines.back(),
                  (fixture.root.path / "own" / "driver").string() + " がこのデータフォルダを指しています。");
    }
}

// The question before replacing names what would be replaced: the folder,
// and the `driver` beside it that names another folder.
TEST(ImportReport, TheReplaceQuestionNamesWhatItReplaces) {
    ReportFixture fixture;
    const ImportRequest request = fixture.request({rows(3)});
    // The folder is left empty: its mere existence is enough for it to be named as something to
    // replace.
    fs::create_directories(request.folder);
    marketdata::write_file(fixture.root.path / "own" / "driver", "elsewhere/\n");
    const std::optional<Replaced> replaced = [&] {
        std::vector<std::string> problems;
        // The problems gathered here are dropped; a missing result would be caught by the
        // assertion below.
        return replaced_by(request, problems);
    }();
    ASSERT_TRUE(replaced);
    EXPECT_TRUE(replaced->folder && replaced->driver);
    const std::vector<std::string> lines =
        replace_question(request, *replaced, {fixture.root.path / "own"}, std::nullopt, std::nullopt);
    ASSERT_EQ(lines.size(), 3u);
    // The space after the path matters: without it, a longer path that merely begins with this one
    // would also match.
    EXPECT_THAT(lines[0], testing::StartsWith(request.folder.string() + " "));
    EXPECT_THAT(lines[1], testing::StartsWith((fixture.root.path / "own" / "driver").string() + " "));
}

}  // namespace
