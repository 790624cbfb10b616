/*
 * Turns the reading and importing of price files into plain values and lines of text that a window
 * or a page can show. The chosen files are first read one by one for a preview, then imported
 * together, and exceptions derived from std::exception in either step become problem lines.
 * InputErrors is caught ahead of other exceptions because it carries a list of problems and a
 * count of those left off it. The report functions take these values and build the text, choosing
 * their wording by whether the import goes to the browser or to a folder.
 */
#include "importer/import_report.h"

#include <exception>
#include <utility>

#include "appsupport/program_support.h"
#include "composite/scoring.h"
#include "importer/price_merge.h"
#include "importer/price_notes.h"
#include "marketdata/data_file.h"
#include "marketdata/data_format.h"
#include "series/trend.h"

namespace importer {

namespace {

namespace fs = std::filesystem;

std::string file_name(const fs::path& path) { return path.filename().string(); }

// The first kListedProblems of `problems`, then the count of the rest, of
// `count` in all.
void append_problems(std::vector<std::string>& lines, const std::vector<std::string>& problems,
                     std::size_t count) {
    // `problems` may join several files' lists and so exceed the limit itself, while `count` also
    // includes what those lists left out. Two problems from one file and the limit plus 5 from
    // another show the limit's worth of lines and a remainder of 7.
    for (std::size_t i = 0; i < problems.size() && i < kListedProblems; ++i)
        lines.push_back(appsupport::one_line(problems[i]));
    if (count > kListedProblems)
        lines.push_back("ほか " + std::to_string(count - kListedProblems) + " 件の誤りがあります。");
}

}  // namespace

// The data folder sits directly in the working folder, so its parent, where replace_question
// places the driver, is the working folder itself.
ImportRequest working_folder_request(const fs::path& working_folder, std::vector<SecurityCsv> securities,
                                     std::chrono::year holidays_year) {
    ImportRequest request;
    request.folder = working_folder / "data";
    request.securities = std::move(securities);
    request.holidays_year = holidays_year;
    return request;
}

// One string holding three lines parted by newlines, unlike the reports, which return a vector of
// lines.
std::string first_run_explanation(const ImportPlace& own) {
    return "このパネルは、日経平均（銘柄コード 1004）の日足の価格データから、価格帯と狙える権利行使価格、"
           "SQまでの日数を計算して表示します。\n"
           "あなたの価格データはまだありません（取り込み先：" +
           (own.in_browser ? std::string(kInBrowser) : own.working_folder.string()) +
           "）。\n"
           "証券会社や情報サイトからダウンロードした CSV の価格ファイルを取り込むか、"
           "まずサンプルデータで画面を試してください。";
}

FileRead read_price_file(const fs::path& csv) {
    FileRead read;
    read.path = csv;
    try {
        const PriceFile file =
            read_price_csv(csv.string(), marketdata::read_whole_file(csv.string(), kMaxCsvBytes));
        // Set before the merge, so that the skipped rows are still reported if merging the days
        // fails.
        read.skipped = skipped_notes(file);
        // Merging a single file turns its rows into days, so `rows` counts days, and the first and
        // last dates come from the ends of the merged list.
        const std::vector<history::DailyBar> days = merge_price_rows({file});
        read.rows = static_cast<int>(days.size());
        if (!days.empty()) {
            read.first = days.front().date;
            read.last = days.back().date;
        }
    } catch (const InputErrors& errors) {
        // what() of an InputErrors holds just its first line, so the general handler below would
        // lose the others.
        read.problems = errors.lines;
        read.problem_count = errors.lines.size() + errors.unlisted;
    } catch (const std::exception& error) {
        read.problems = {error.what()};
        read.problem_count = 1;
    }
    return read;
}

ImportOutcome import_outcome(const ImportRequest& request) {
    try {
        return {import_data_folder(request), {}};
    } catch (const InputErrors& errors) {
        // True when every problem, listed or not, is a disagreement between files: 7 of 7
        // qualifies, but 6 of 7 does not, as taking the later file would leave the seventh
        // standing. The test above 0 keeps an empty list, where 0 equals 0, from qualifying.
        return {std::nullopt, errors.lines,
                errors.disagreements > 0 && errors.disagreements == errors.lines.size() + errors.unlisted};
    } catch (const std::exception& error) {
        return {std::nullopt, {error.what()}};
    }
}

std::optional<Replaced> replaced_by(const ImportRequest& request, std::vector<std::string>& problems) {
    try {
        return replaced_by_import(request);
    } catch (const std::exception& error) {
        // Overwrites whatever the caller's list held; on success the list is left untouched.
        problems = {error.what()};
        return std::nullopt;
    }
}

std::vector<std::string> read_report(const std::vector<FileRead>& files, const ImportPlace& place) {
    std::vector<std::string> lines;
    std::vector<std::string> problems;
    std::size_t problem_count = 0;
    for (const FileRead& file : files) {
        if (file.problems.empty())
            lines.push_back(file_name(file.path) + "：" + std::to_string(file.rows) + " 日分、" +
                            marketdata::slashed_date(*file.first) + " 〜 " +
                            marketdata::slashed_date(*file.last));
        else
            lines.push_back(file_name(file.path) + "：読めません（誤り " +
                            std::to_string(file.problem_count) + " 件）");
        // Skipped rows are listed for unreadable files too, indented under the file's line by a
        // full-width space.
        for (const std::string& skipped : file.skipped) lines.push_back("　" + skipped);
        problems.insert(problems.end(), file.problems.begin(), file.problems.end());
        problem_count += file.problem_count;
    }
    lines.emplace_back();
    // One unreadable file is enough to replace the invitation to import with the list of problems,
    // even if the other files read well.
    if (problems.empty()) {
        const std::string button = "「" + std::string(kImportCaption) + "」で";
        lines.push_back(place.in_browser
                            ? button + kInBrowser + "に取り込みます。"
                            : button + " " + place.working_folder.string() + " に取り込みます。");
    } else {
        lines.emplace_back("読めないところがあります。ファイルを確かめてから選び直してください：");
        append_problems(lines, problems, problem_count);
    }
    return lines;
}

std::vector<std::string> written_report(const FileRead& calendar, const ImportRequest& request,
                                        const ImportResult& result, const ImportPlace& place) {
    std::vector<std::string> lines{place.in_browser ? std::string(kInBrowser) + "に取り込みました。"
                                                    : "取り込みました：" + result.folder.string(),
                                   "　日足 " + std::to_string(result.periods[0]) + " 日分、週足 " +
                                       std::to_string(result.periods[1]) + " 週分、月足 " +
                                       std::to_string(result.periods[2]) + " か月分"};
    // `calendar` counts the days read from the first file and periods[0] the days written, so 3000
    // read and 2500 written report 500 older days left out. No line appears when the difference is
    // zero or negative.
    if (const int older = calendar.rows - result.periods[0]; older > 0)
        lines.push_back("　" + file_name(calendar.path) + " の古い " + std::to_string(older) +
                        " 日分は書いていません（データフォルダに入るのは新しい " +
                        std::to_string(result.periods[0]) + " 日分までです）。");
    // The first security's trading days decide which days of the others are kept, so the message
    // names its code. The list of securities must not be empty when any day was dropped.
    for (const auto& [code, count] : result.dropped_days)
        lines.push_back("　銘柄 " + std::to_string(code) + " の " + std::to_string(count) + " 日分は、銘柄 " +
                        std::to_string(request.securities.front().code) + " の取引日にないため除きました。");
    for (const std::string& note : result.notes) lines.push_back("　" + appsupport::one_line(note));
    if (const std::string note = short_history_note(result.periods[1]); !note.empty())
        lines.push_back("　" + note + "。");
    lines.push_back(place.in_browser ? "次にこのページを開いたときも、このデータでパネルが開きます。"
                                     : result.driver.string() + " がこのデータフォルダを指しています。");
    return lines;
}

// The text has no closing 。, which callers add, and replace_question also uses its emptiness as
// the test for enough weeks.
std::string short_history_note(int weeks) {
    // Weeks count from 1: the composite index blends from its week kFirstBlended.
    const std::string shown = "週足が " + std::to_string(weeks) + " 週分しかないため、";
    const std::string composite_weeks = std::to_string(composite::kFirstBlended) + " 週分";
    // The smaller limit has to be tested first: this message says both figures are missing, which
    // holds as long as kTrendMarkWeeks does not exceed kFirstBlended. A history exactly as long as
    // a limit meets it.
    if (weeks < series::kTrendMarkWeeks)
        return shown + "総合指数（週足）とトレンド（週足）は計算できません（総合指数には " + composite_weeks +
               "、トレンドには " + std::to_string(series::kTrendMarkWeeks) + " 週分が要ります）";
    if (weeks < composite::kFirstBlended)
        return shown + "総合指数（週足）は計算できません（" + composite_weeks + "が要ります）";
    return {};
}

std::vector<std::string> failure_report(const std::vector<std::string>& problems) {
    std::vector<std::string> lines{"取り込めませんでした："};
    append_problems(lines, problems, problems.size());
    return lines;
}

}  // namespace importer
