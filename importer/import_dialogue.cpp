/*
 * Decides what the caller does after each stage of an import: ask, import or stop. Nothing is kept
 * between calls. The answers given so far travel in the request, where a yes to replacing sets
 * force and a yes to the later file sets prefer_later, and the caller hands that request back here
 * together with the outcome of its import. Before a replacing import, the lengths of the old and
 * new histories are compared to word the question; failing to read either one just drops the
 * comparison.
 */
#include "importer/import_dialogue.h"

#include <exception>

#include "history/periods.h"
#include "marketdata/data_file.h"
#include "marketdata/data_format.h"
#include "marketdata/indexed_array.h"

namespace importer {

namespace {

namespace fs = std::filesystem;

// The dated periods of a date index: the importer ends it in zeros.
int dated_periods(const fs::path& data_folder, marketdata::PeriodKind kind) {
    int dated = 0;
    // An item that is not a number counts as undated, like a zero, so three dates followed by
    // zeros give 3.
    for (const std::string& item :
         marketdata::read_text_items((data_folder / marketdata::date_index_name(kind)).string(),
                                     static_cast<std::size_t>(marketdata::kRecordCount)))
        if (marketdata::parse_plain_number(item).value_or(0) != 0) ++dated;
    return dated;
}

// The history of the data folder an import would replace; none where it
// cannot be read, which the import does not need.
std::optional<HistoryLength> folder_history(const fs::path& data_folder) {
    // One unreadable index makes the whole length none, and replace_question then leaves the
    // comparison out.
    try {
        return HistoryLength{dated_periods(data_folder, marketdata::kDaily),
                             dated_periods(data_folder, marketdata::kWeekly)};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The history an import of `request` would write; none where its files
// cannot be read, which the import then reports. Which of two files gives a
// day does not change how many days there are.
std::optional<HistoryLength> import_history(const ImportRequest& request) {
    try {
        // Notes gathered here are dropped; written_report shows those of the import's own result.
        std::vector<std::string> notes;
        const std::vector<history::Security> securities = read_securities(request.securities, true, notes);
        return HistoryLength{history::build_periods(marketdata::kDaily, securities).count,
                             history::build_periods(marketdata::kWeekly, securities).count};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// `yes` is the request as a yes would run it, with the answer already set. The report stays empty
// and failed stays false, so a question that follows a failure must set both itself.
ImportStep ask(const ImportRequest& yes, std::vector<std::string> question, const char* accept) {
    ImportStep step;
    step.next = ImportStep::Next::Ask;
    step.request = yes;
    step.question = std::move(question);
    step.accept = accept;
    return step;
}

// Leaves next at Done, so a failure ends the dialogue unless next_import_step turns it into an
// offer.
ImportStep failed(const std::vector<std::string>& problems) {
    ImportStep step;
    step.report = failure_report(problems);
    step.failed = true;
    return step;
}

}  // namespace

std::vector<std::string> replace_question(const ImportRequest& request, const Replaced& replaced,
                                          const ImportPlace& place,
                                          const std::optional<HistoryLength>& old_length,
                                          const std::optional<HistoryLength>& new_length) {
    std::vector<std::string> lines;
    if (replaced.folder)
        lines.push_back(place.in_browser
                            ? std::string(kInBrowser) + "には、前に取り込んだデータが既にあります。"
                            : request.folder.string() + " は既にあります。");
    if (replaced.driver)
        lines.push_back(place.in_browser ? std::string(kInBrowser) +
                                               "のパネルは、別のデータフォルダを開くようになっています。"
                                         : (request.folder.parent_path() / marketdata::kDriverName).string() +
                                               " は別のデータフォルダを指しています。");
    if (replaced.folder && old_length && new_length) {
        const bool fewer_days = new_length->days < old_length->days;
        const std::string weeks_note = short_history_note(new_length->weeks);
        // Going from 2500 days to 500 adds the line with both counts. So does a history with no
        // fewer days whose weeks fall short where the old ones sufficed. If the old weeks were
        // short too and no days are lost, nothing is added.
        if (fewer_days || (!weeks_note.empty() && short_history_note(old_length->weeks).empty())) {
            lines.push_back("今のデータは " + std::to_string(old_length->days) + " 日分、取り込むデータは " +
                            std::to_string(new_length->days) + " 日分です。");
            if (!weeks_note.empty()) lines.push_back(weeks_note + "。");
        }
    }
    lines.emplace_back("取り込んだデータで置き換えますか？（新しいデータが全部書けてから置き換えます）");
    return lines;
}

ImportStep next_import_step(const ImportRequest& request, const std::optional<ImportOutcome>& outcome,
                            const FileRead& calendar, const ImportPlace& place) {
    if (!outcome) {
        // A forced request has had its yes, so it goes straight to the import; without this test
        // the same question would come back.
        if (!request.force) {
            std::vector<std::string> problems;
            const std::optional<Replaced> replaced = replaced_by(request, problems);
            if (!replaced) return failed(problems);
            if (replaced->folder || replaced->driver) {
                ImportRequest forced = request;
                forced.force = true;
                // When just the driver is replaced, no history is lost, so neither length is read
                // and the question has no day counts.
                return ask(forced,
                           replace_question(request, *replaced, place,
                                            replaced->folder ? folder_history(request.folder) : std::nullopt,
                                            replaced->folder ? import_history(request) : std::nullopt),
                           kReplaceAccept);
            }
        }
        ImportStep step;
        step.next = ImportStep::Next::Import;
        step.request = request;
        return step;
    }
    if (outcome->result) {
        ImportStep step;
        step.report = written_report(calendar, request, *outcome->result, place);
        step.written = outcome->result;
        return step;
    }
    ImportStep step = failed(outcome->problems);
    // The offer is made once: with prefer_later already set, the failure is final. The copy keeps
    // force as it was, so a replacement already agreed to is not asked about again.
    if (outcome->later_may_win && !request.prefer_later) {
        ImportRequest later_wins = request;
        later_wins.prefer_later = true;
        ImportStep offer = ask(later_wins, {kLaterWinsQuestion}, kLaterWinsAccept);
        // ask() left the report empty, which would keep the old one on show, so the failure's
        // lines are moved in for the user to read beside the question.
        offer.report = std::move(step.report);
        offer.failed = true;
        return offer;
    }
    return step;
}

}  // namespace importer
