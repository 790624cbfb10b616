/*
 * Pins down the wording and the order of the import dialogue. Two table tests compare finished
 * sentences with literals, using only values built in memory. The walk tests write CSV files to
 * temporary folders and play the user: each step's request goes through import_outcome, and the
 * outcome goes into next_import_step for the following step, until the dialogue is done or the
 * user declines. What is compared is the list of steps, the first question, the last report and
 * the days left on disk. A last test follows one failed import through to its repaired second try.
 */
#include "importer/import_dialogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "marketdata/data_writer.h"
#include "tests/support/imported_folder.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace importer;
using namespace std::chrono;
namespace fs = std::filesystem;
using Next = ImportStep::Next;

// Closes the expected question in every row of the table below, whatever is replaced and wherever.
// It is spelled out here, so a change of wording in the importer makes these tests fail.
const std::string kReplace = "取り込んだデータで置き換えますか？（新しいデータが全部書けてから置き換えます）";

// Gives an empty string for a file that cannot be opened as well as for an empty one, so a caller
// that must tell them apart has to check for the file first.
std::string file_text(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a history of each length makes the panel miss, by the weeks it has.
TEST(ShortHistoryNote, SaysWhatThePanelCannotComputeUntilItHasTheWeeks) {
    // The two notes differ by which figures are out of reach: below 7 weeks both are, from 7 to 30
    // only the composite.
    const std::string both =
        "総合指数（週足）とトレンド（週足）は計算できません（総合指数には 31 "
        "週分、トレンドには 7 週分が要ります）";
    const std::string composite = "総合指数（週足）は計算できません（31 週分が要ります）";
    // The weeks sit on both sides of each limit, 6 and 7, then 30 and 31, so a limit that is off
    // by one fails. At 31 the note is empty, which means there is nothing to say.
    const struct {
        int weeks;
        std::string note;
    } cases[] = {
        {0, "週足が 0 週分しかないため、" + both},
        {1, "週足が 1 週分しかないため、" + both},
        {6, "週足が 6 週分しかないため、" + both},
        {7, "週足が 7 週分しかないため、" + composite},
        {30, "週足が 30 週分しかないため、" + composite},
        {31, ""},
        {300, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(short_history_note(c.weeks), c.note) << c.weeks;
}

// The question before replacing names what is replaced in the words of the
// face, and says how long each history is only when the new one is short.
TEST(ReplaceQuestion, SaysHowManyDaysEachHistoryHasWhenTheNewOneIsShort) {
    ImportRequest request;
    request.folder = "/home/u/option225/data";
    const ImportPlace desktop{"/home/u/option225"};
    const ImportPlace browser{"/option225", true};
    // The first flag stands for the data folder, the second for the driver. The driver rows pass
    // 300 days against 1 and still expect no line on lengths: those belong to a replaced data
    // folder only.
    const Replaced folder{true, false}, driver{false, true};
    const std::string exists = "/home/u/option225/data は既にあります。";
    const std::optional<HistoryLength> none;
    const struct {
        const char* what;
        Replaced replaced;
        ImportPlace place;
        // Each length is days, then weeks. Without the old length there is nothing to compare, so
        // the "unread" row expects no warning even though the new history has a single day.
        std::optional<HistoryLength> old_length, new_length;
        // The lengths are told when days are lost, or when the weeks fall below a limit the old
        // history met: 160 days over 32 weeks against 160 over 30 warns, since 31 are needed.
        // Going from 2 weeks to 4 stays silent, because nothing is lost. 250 days over 51 weeks
        // gets the line on days but no line on weeks.
        std::vector<std::string> lines;
    } cases[] = {
        {"as long", folder, desktop, HistoryLength{300, 62}, HistoryLength{300, 62}, {exists, kReplace}},
        {"longer", folder, desktop, HistoryLength{120, 25}, HistoryLength{300, 62}, {exists, kReplace}},
        {"unread", folder, desktop, none, HistoryLength{1, 1}, {exists, kReplace}},
        {"in the browser",
         folder,
         browser,
         none,
         none,
         {"このブラウザには、前に取り込んだデータが既にあります。", kReplace}},
        {"driver",
         driver,
         desktop,
         HistoryLength{300, 62},
         HistoryLength{1, 1},
         {"/home/u/option225/driver は別のデータフォルダを指しています。", kReplace}},
        {"driver in the browser",
         driver,
         browser,
         none,
         none,
         {"このブラウザのパネルは、別のデータフォルダを開くようになっています。", kReplace}},
        {"one day",
         folder,
         browser,
         HistoryLength{300, 62},
         HistoryLength{1, 1},
         {"このブラウザには、前に取り込んだデータが既にあります。",
          "今のデータは 300 日分、取り込むデータは 1 日分です。",
          "週足が 1 週分しかないため、総合指数（週足）とトレンド（週足）は計算できません（総合指数には 31 "
          "週分、トレンドには 7 週分が要ります）。",
          kReplace}},
        {"fewer days, enough weeks",
         folder,
         desktop,
         HistoryLength{300, 62},
         HistoryLength{250, 51},
         {exists, "今のデータは 300 日分、取り込むデータは 250 日分です。", kReplace}},
        {"fewer days, short of the composite's weeks",
         folder,
         desktop,
         HistoryLength{300, 62},
         HistoryLength{100, 20},
         {exists, "今のデータは 300 日分、取り込むデータは 100 日分です。",
          "週足が 20 週分しかないため、総合指数（週足）は計算できません（31 週分が要ります）。", kReplace}},
        {"both short, the new one shorter",
         folder,
         desktop,
         HistoryLength{20, 4},
         HistoryLength{10, 2},
         {exists, "今のデータは 20 日分、取り込むデータは 10 日分です。",
          "週足が 2 週分しかないため、総合指数（週足）とトレンド（週足）は計算できません（総合指数には 31 "
          "週分、トレンドには 7 週分が要ります）。",
          kReplace}},
        // As many days spread over fewer weeks: the weekly figures are lost.
        {"as many days, too few weeks",
         folder,
         desktop,
         HistoryLength{160, 32},
         HistoryLength{160, 30},
         {exists, "今のデータは 160 日分、取り込むデータは 160 日分です。",
          "週足が 30 週分しかないため、総合指数（週足）は計算できません（31 週分が要ります）。", kReplace}},
        {"both short of weeks, the new one longer",
         folder,
         desktop,
         HistoryLength{10, 2},
         HistoryLength{20, 4},
         {exists, kReplace}},
    };
    // The whole list is compared, so an extra line or another order fails too.
    for (const auto& c : cases)
        EXPECT_EQ(replace_question(request, c.replaced, c.place, c.old_length, c.new_length), c.lines)
            << c.what;
}

// A user at the import window or the page: the files, what is in the working
// folder before, and the answer to every question.
struct Walk {
    // Also the source of the test's name, so it has to stay unique once punctuation and spaces are
    // turned into underscores.
    const char* what;
    int days_there;                     // 0: nothing imported yet
    std::vector<std::string> csvs;      // the chosen files' texts, in order
    bool agree;                         // the answer to every question
    std::vector<Next> steps;            // the steps the face is told, in order
    // Left empty, it checks nothing about the question's text; the steps alone then show whether
    // one was asked.
    std::vector<std::string> question;  // the last lines of the first question, when one is asked
    std::vector<std::string> reported;  // lines the last report holds, in order
    int days_after;                     // in the folder at the end
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Walk's namespace. Without
// it a failing walk would be printed as raw bytes.
void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.what; }

class ImportDialogue : public ::testing::TestWithParam<Walk> {};

// Counts the entries of date.day that are not "0", so zero entries are not taken for days. No file
// means no import, hence 0.
int days_in(const fs::path& data_folder) {
    if (!fs::exists(data_folder / "date.day")) return 0;
    int days = 0;
    std::istringstream items(file_text(data_folder / "date.day"));
    for (std::string item; items >> item;) days += item != "0";
    return days;
}

TEST_P(ImportDialogue, AsksTheSameQuestionsAtTheSamePoints) {
    const Walk& walk = GetParam();
    const testsupport::TempFolder working, inputs;
    const ImportPlace place{working.path};
    ImportRequest request;
    // The index keeps the file names apart, and the files are pushed in the order of the walk,
    // which matters because a later file can win over an earlier one.
    for (std::size_t i = 0; i < walk.csvs.size(); ++i) {
        const fs::path csv = inputs.path / ("n225-" + std::to_string(i) + ".csv");
        marketdata::write_file(csv, walk.csvs[i]);
        request.securities.push_back({1004, csv});
    }
    // Until here the request only carried the securities; now it is rebuilt whole around the
    // working folder. The year is a constant, so the clock has no part in it.
    request = working_folder_request(working.path, request.securities, 2026y);
    if (walk.days_there > 0) {
        // The earlier import is a copy of the same request with another file, so it lands in the
        // very folder the walk will replace. It calls the importer directly and leaves no trace in
        // the recorded steps.
        ImportRequest before = request;
        before.securities = {{1004, inputs.path / "before.csv"}};
        marketdata::write_file(before.securities[0].csv, testsupport::price_history_csv(walk.days_there));
        import_data_folder(before);
    }
    const FileRead calendar = read_price_file(request.securities.front().csv);

    std::vector<Next> steps;
    std::vector<std::string> question, report;
    // No outcome is passed yet, since nothing has been tried. This first step decides between
    // importing at once and asking about replacement.
    ImportStep step = next_import_step(request, std::nullopt, calendar, place);
    // The longest walk has three steps. The bound ends a dialogue that would never reach Done, and
    // the comparison of steps then reports it.
    for (int turn = 0; turn < 6; ++turn) {
        steps.push_back(step.next);
        // A step with an empty report does not wipe the one before it, so a failure's text
        // survives until the checks.
        if (!step.report.empty()) report = step.report;
        if (step.next == Next::Ask && question.empty()) question = step.question;
        // Declining is simply not going on: the importer is not called again, and days_after then
        // shows that the folder kept its 300 days.
        if (step.next == Next::Done || (step.next == Next::Ask && !walk.agree)) break;
        // Agreeing sets nothing here. The step's own request already carries the answer, so
        // importing with it is the consent.
        const ImportRequest next = step.request;
        step = next_import_step(next, import_outcome(next), calendar, place);
    }
    EXPECT_EQ(steps, walk.steps);
    // The first question ends in the lines expected; the line before them names what is replaced.
    ASSERT_GE(question.size(), walk.question.size());
    // Relies on the size check above: with a shorter question, end() minus the expected size would
    // point before begin().
    EXPECT_EQ(std::vector<std::string>(question.end() - static_cast<std::ptrdiff_t>(walk.question.size()),
                                       question.end()),
              walk.question);
    // The reported lines stand in the report in their order.
    std::size_t from = 0;
    for (const std::string& line : walk.reported) {
        const auto found = std::find(report.begin() + static_cast<std::ptrdiff_t>(from), report.end(), line);
        ASSERT_NE(found, report.end()) << line << "\nin:\n" << testing::PrintToString(report);
        // The next search starts one past this match, which enforces the order while allowing
        // other lines in between.
        from = static_cast<std::size_t>(found - report.begin()) + 1;
    }
    EXPECT_EQ(days_in(working.path / "data"), walk.days_after);
}

const std::string kHeader = "Date,Open,High,Low,Close,Volume\n";
const std::string kOneDay = kHeader + "2026-12-11,38000,38100,37900,38050,1000000\n";
// The history's day 2020-01-06 again, with another close.
const std::string kOtherFirstDay = kHeader + "2020-01-06,23000,23100,22900,23050,1000000\n";
// Only the close differs from kOneDay, so the failure comes down to that one field.
const std::string kBadRow = kHeader + "2026-12-11,38000,38100,37900,x,1000000\n";
// Starts with the full-width space that indents it in the report. The question shows the same
// sentence without it, so the walks below cut it off by its size in bytes, which is more than one
// in UTF-8.
const std::string kOneDayNote =
    "　週足が 1 週分しかないため、総合指数（週足）とトレンド（週足）は計算できません（総合指数には "
    "31 週分、トレンドには 7 週分が要ります）。";

// In "replace, agreed" a file of 320 days leaves 300 daily entries but 64 weeks, and 320 / 5 is 64
// while 300 / 5 is 60: weeks are counted over the whole file, not over the days kept. The bad row
// goes from Import straight to Done, because no answer could mend it.
INSTANTIATE_TEST_SUITE_P(
    Walks, ImportDialogue,
    ::testing::Values(
        Walk{"first import",
             0,
             {testsupport::price_history_csv(200)},
             true,
             {Next::Import, Next::Done},
             {},
             {"　日足 200 日分、週足 40 週分、月足 10 か月分"},
             200},
        Walk{"replace, agreed",
             300,
             {testsupport::price_history_csv(320)},
             true,
             {Next::Ask, Next::Done},
             {kReplace},
             {"　日足 300 日分、週足 64 週分、月足 15 か月分"},
             300},
        Walk{"replace, declined",
             300,
             {testsupport::price_history_csv(200)},
             false,
             {Next::Ask},
             {"今のデータは 300 日分、取り込むデータは 200 日分です。", kReplace},
             {},
             300},
        Walk{"one day over 300",
             300,
             {kOneDay},
             true,
             {Next::Ask, Next::Done},
             {"今のデータは 300 日分、取り込むデータは 1 日分です。",
              kOneDayNote.substr(std::string("　").size()), kReplace},
             {"　日足 1 日分、週足 1 週分、月足 1 か月分", kOneDayNote},
             1},
        Walk{"one day over 300, declined",
             300,
             {kOneDay},
             false,
             {Next::Ask},
             {"今のデータは 300 日分、取り込むデータは 1 日分です。",
              kOneDayNote.substr(std::string("　").size()), kReplace},
             {},
             300},
        Walk{"files that disagree, the later one's days taken",
             0,
             {testsupport::price_history_csv(200), kOtherFirstDay},
             true,
             {Next::Import, Next::Ask, Next::Done},
             {kLaterWinsQuestion},
             {"　銘柄 1004: ファイルの間で値の違う 1 日は、後に指定したファイルの値を採りました"},
             200},
        Walk{"files that disagree, refused",
             0,
             {testsupport::price_history_csv(200), kOtherFirstDay},
             false,
             {Next::Import, Next::Ask},
             {kLaterWinsQuestion},
             {"取り込めませんでした："},
             0},
        Walk{"a bad row", 0, {kBadRow}, true, {Next::Import, Next::Done}, {}, {"取り込めませんでした："}, 0}),
    [](const auto& info) {
        std::string name;
        // GoogleTest takes only letters, digits and underscores in these names: "replace, agreed"
        // becomes "replace__agreed".
        for (const char c : std::string(info.param.what)) name += std::isalnum(c) ? c : '_';
        return name;
    });

// A step tells the face whether the import failed or wrote the folder, and
// a failure that the later file's days would mend goes on with them.
TEST(ImportDialogue, AFailureTheLaterFilesDaysWouldMendOffersThem) {
    const testsupport::TempFolder working, inputs;
    const ImportPlace place{working.path};
    marketdata::write_file(inputs.path / "a.csv", testsupport::price_history_csv(40));
    marketdata::write_file(inputs.path / "b.csv", kOtherFirstDay);
    // b.csv comes second, so its close for 2020-01-06 is the one offered. The request is not const
    // because its hint is cleared further down.
    ImportRequest request = working_folder_request(
        working.path, {{1004, inputs.path / "a.csv"}, {1004, inputs.path / "b.csv"}}, 2026y);
    const FileRead calendar = read_price_file(inputs.path / "a.csv");

    const ImportStep refused = next_import_step(request, import_outcome(request), calendar, place);
    EXPECT_TRUE(refused.failed);
    EXPECT_FALSE(refused.written);
    EXPECT_EQ(refused.accept, kLaterWinsAccept);
    // The offer travels in this flag; the last import below succeeds by using this request
    // unchanged.
    EXPECT_TRUE(refused.request.prefer_later);
    EXPECT_EQ(refused.report.at(1), (inputs.path / "b.csv").string() + ": 2 行目: 日付 2020-01-06 の値が " +
                                        (inputs.path / "a.csv").string() + " の 2 行目と違います" +
                                        kPreferLaterHint);

    // Where the face offers it itself, the refusal names no option.
    request.later_wins_hint.clear();
    // The same import can be run again because the refused one wrote nothing.
    const ImportStep offered = next_import_step(request, import_outcome(request), calendar, place);
    EXPECT_EQ(offered.report.at(1), (inputs.path / "b.csv").string() + ": 2 行目: 日付 2020-01-06 の値が " +
                                        (inputs.path / "a.csv").string() + " の 2 行目と違います");

    const ImportStep written =
        next_import_step(refused.request, import_outcome(refused.request), calendar, place);
    EXPECT_FALSE(written.failed);
    // Has to be an ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(written.written);
    // 40 and not 41: the day in b.csv replaces one of a.csv's days and adds none.
    EXPECT_EQ(written.written->periods[0], 40);
    EXPECT_EQ(written.report.front(), "取り込みました：" + (working.path / "data").string());
    EXPECT_EQ(written.report.back(),
              (working.path / "driver").string() + " がこのデータフォルダを指しています。");
    // The same result told for the browser, where the first line gives no folder path.
    EXPECT_EQ(written_report(calendar, refused.request, *written.written, {working.path, true}).front(),
              "このブラウザに取り込みました。");
}

}  // namespace
