// The dialogue of an import from the import window or the page, a step at a
// time, so that both ask the same questions at the same points: before the
// import replaces what is there (saying how many days each history has when
// the new one is far shorter), and after a failure that taking the later
// file's days would mend. The face only shows the report, asks, and runs the
// import where it runs work.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "importer/folder_import.h"
#include "importer/import_report.h"

namespace importer {

// What the face does next.
struct ImportStep {
    enum class Next {
        Import,  // run import_outcome(request), then the next step with what came out
        Ask,     // ask `question` with `accept` on its yes; a yes imports `request`, a no ends it
        Done,
    };
    Next next = Next::Done;
    ImportRequest request;
    std::vector<std::string> report;  // the report from now on; empty: the report stays as it is
    bool failed = false;              // nothing was written, and the report says why
    std::optional<ImportResult> written;
    std::vector<std::string> question;
    std::string accept;
};

// The step after the user asked to import `request` (`outcome` none), or
// after its import came out as `outcome`. `calendar` is the read of the
// first file, `place` where the import goes, both for the report.
ImportStep next_import_step(const ImportRequest& request, const std::optional<ImportOutcome>& outcome,
                            const FileRead& calendar, const ImportPlace& place);

// The yeses of the two questions.
inline constexpr const char* kReplaceAccept = "置き換える";
inline constexpr const char* kLaterWinsAccept = "後のファイルの値を採る";
inline constexpr const char* kLaterWinsQuestion =
    "ファイルの間で値の違う日があります。一覧で後にあるファイルの値を採って取り込みますか？";

// How long a history is: its days and its weeks.
struct HistoryLength {
    int days = 0;
    int weeks = 0;
};

// The question before an import to `place` replaces what `replaced` says.
// When it replaces the data folder, `old_length` is the folder's history and
// `new_length` the import's, where each could be read: when the new one has
// fewer days, or too few weeks for the weekly figures where the old one had
// enough, the question says how many days each has and what the panel
// cannot compute.
std::vector<std::string> replace_question(const ImportRequest& request, const Replaced& replaced,
                                          const ImportPlace& place,
                                          const std::optional<HistoryLength>& old_length,
                                          const std::optional<HistoryLength>& new_length);

}  // namespace importer
