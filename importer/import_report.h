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

// What a user with no data folder of their own reads first: what the panel
// needs, where imports go (the working folder `own_folder`) and the two ways
// on, with their captions and the sample's note.
std::string first_run_explanation(const std::filesystem::path& own_folder);
inline constexpr const char* kImportFilesCaption = "価格ファイルを取り込む…";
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
std::vector<std::string> read_report(const std::vector<FileRead>& files,
                                     const std::filesystem::path& working_folder);

// What the import wrote, and what of the files it left out and why;
// `calendar` is the read of the first file.
std::vector<std::string> written_report(const FileRead& calendar, const ImportRequest& request,
                                        const ImportResult& result);

// Why nothing was written.
std::vector<std::string> failure_report(const std::vector<std::string>& problems);

// The question before an import replaces what `replaced` says, and its yes.
std::vector<std::string> replace_question(const ImportRequest& request, const Replaced& replaced);
inline constexpr const char* kReplaceAccept = "置き換える";

// The offer after a failure whose every problem is a day that two files give
// differently, and its yes.
inline constexpr const char* kLaterWinsQuestion =
    "ファイルの間で値の違う日があります。一覧で後にあるファイルの値を採って取り込みますか？";
inline constexpr const char* kLaterWinsAccept = "後のファイルの値を採る";

}  // namespace importer
