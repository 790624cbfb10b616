// The import core's way in, loaded when the page first imports: the import
// of chosen CSV files into the page's own working folder, told in the import
// window's words. It works on the page core's folders, which it mounts
// (PROXYFS). Each answer is a JSON text the page frees with free().

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "answer.h"
#include "appsupport/program_support.h"
#include "importer/import_dialogue.h"
#include "importer/import_report.h"
#include "marketdata/folder_state.h"
#include "pageanswers/page_answers.h"

namespace {

namespace fs = std::filesystem;

// The chosen files, named as the page wrote them into `uploads`, read from
// there: the reports name them so, as option225-import names the files it
// is given. The caller stays in `uploads`, visited, while it uses the reads.
std::vector<importer::FileRead> read_chosen(const nlohmann::json& request, const web::FolderVisit& uploads) {
    if (!uploads.entered)
        throw std::runtime_error(web::missing_folder(request.at("uploads").get<std::string>().c_str()));
    std::vector<importer::FileRead> reads;
    for (const nlohmann::json& name : request.at("files"))
        reads.push_back(importer::read_price_file(name.get<std::string>()));
    return reads;
}

// The page's working folder, kept in the browser's storage.
importer::ImportPlace in_browser(const fs::path& own_folder) { return {own_folder, true}; }

}  // namespace

extern "C" {

// What the chosen files hold: {"report": the import window's lines,
// "readable": whether every file could be read}. `request` is
// {"uploads": the folder holding them, "files": their names in it,
// "folder": the working folder to import into}.
EMSCRIPTEN_KEEPALIVE char* option225_read_csvs(const char* request_json) {
    return web::guarded([request = std::string(request_json)] {
        const nlohmann::json chosen = nlohmann::json::parse(request);
        const web::FolderVisit uploads(chosen.at("uploads").get<std::string>().c_str());
        const std::vector<importer::FileRead> reads = read_chosen(chosen, uploads);
        bool readable = !reads.empty();
        for (const importer::FileRead& read : reads) readable = readable && read.problems.empty();
        return nlohmann::json{{"report", pageanswers::lines_text(importer::read_report(
                                             reads, in_browser(chosen.at("folder").get<std::string>())))},
                              {"readable", readable}}
            .dump();
    });
}

// A step of the import dialogue on the chosen files, every one as the
// Nikkei 225 average, into the data folder data/ of the working folder, as
// the import window takes it; the import, where the step comes to it, runs
// at once: pageanswers::import_step_answer. `request` is
// option225_read_csvs' with "force" and "preferLater", from a yes of the
// last question or both false.
EMSCRIPTEN_KEEPALIVE char* option225_import_csvs(const char* request_json) {
    return web::guarded([request = std::string(request_json)] {
        const nlohmann::json chosen = nlohmann::json::parse(request);
        const web::FolderVisit uploads(chosen.at("uploads").get<std::string>().c_str());
        const std::vector<importer::FileRead> reads = read_chosen(chosen, uploads);
        std::vector<importer::SecurityCsv> securities;
        for (const importer::FileRead& read : reads)
            securities.push_back({static_cast<int>(marketdata::kNikkei225Code), read.path});
        const importer::ImportPlace place = in_browser(chosen.at("folder").get<std::string>());
        importer::ImportRequest import = importer::working_folder_request(place.working_folder, securities,
                                                                          appsupport::local_today().year());
        import.force = chosen.at("force");
        import.prefer_later = chosen.at("preferLater");
        // The page offers the later file's days itself, after the refusal.
        import.later_wins_hint.clear();

        importer::ImportStep step = importer::next_import_step(import, std::nullopt, reads.front(), place);
        if (step.next == importer::ImportStep::Next::Import)
            step = importer::next_import_step(step.request, importer::import_outcome(step.request),
                                              reads.front(), place);
        return pageanswers::import_step_answer(step).dump();
    });
}

}  // extern "C"
