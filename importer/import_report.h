// What an import looks like to someone who chooses files in a window or a
// page: the read of each chosen file, what an import would replace, the
// import itself, and the lines that report them. Every failure comes back as
// problem lines, one each, so that the face shows them and never raises.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "importer/folder_import.h"

namespace importer {

// An import into `working_folder` of the chosen files with their codes: the
// data folder data/ in it, the exchange's closures of `holidays_year`.
ImportRequest working_folder_request(const std::filesystem::path& working_folder,
                                     std::vector<SecurityCsv> securities, std::chrono::year holidays_year);

// Where a face imports to, as its user knows it: the window names the
// working folder by its path; the page keeps its working folder in the
// browser, under a path its user never sees, and names the browser instead.
struct ImportPlace {
    std::filesystem::path working_folder;
    bool in_browser = false;
};
inline constexpr const char* kInBrowser = "このブラウザ";

// What a user with no data folder of their own reads first: what the panel
// needs, where imports go (`own`) and the two ways on, with their captions
// and the sample's note.
std::string first_run_explanation(const ImportPlace& own);
inline constexpr const char* kImportFilesCaption = "価格ファイルを取り込む…";
// The button that starts an import of the files chosen, and the no of every
// question before one.
inline constexpr const char* kImportCaption = "取り込む";
inline constexpr const char* kDeclineCaption = "やめる";
inline constexpr const char* kOpenSampleCaption = "サンプルデータを開く";
inline constexpr const char* kSampleNote = "サンプルデータは生成した値で、実際の価格ではありません。";

// A chosen CSV file as read for the preview.
struct FileRead {
    std::filesystem::path path;
    int rows = 0;
    std::optional<std::chrono::year_month_day> first, last;
    std::vector<std::string> problems;  // "<file>: <line> 行目: <what>", or one line naming the file
    std::size_t problem_count = 0;      // the problems listed and those after them
    std::vector<std::string> skipped;   // what the file skipped and why, one line for each kind
};
FileRead read_price_file(const std::filesystem::path& csv);

struct ImportOutcome {
    std::optional<ImportResult> result;
    std::vector<std::string> problems;
    bool later_may_win = false;  // every problem is a day that two files give differently
};
ImportOutcome import_outcome(const ImportRequest& request);

// What writing `request` would replace; none, with `problems`, when the
// folder name cannot be written.
std::optional<Replaced> replaced_by(const ImportRequest& request, std::vector<std::string>& problems);

// What the chosen files hold, file by file, then every problem; when there is
// none, where the import goes.
std::vector<std::string> read_report(const std::vector<FileRead>& files, const ImportPlace& place);

// What the import to `place` wrote, and what of the files it left out and
// why; `calendar` is the read of the first file.
std::vector<std::string> written_report(const FileRead& calendar, const ImportRequest& request,
                                        const ImportResult& result, const ImportPlace& place);

// What the panel cannot compute from a history of `weeks` weeks, and what
// it needs; empty when it computes everything.
std::string short_history_note(int weeks);

// Why nothing was written.
std::vector<std::string> failure_report(const std::vector<std::string>& problems);

}  // namespace importer
