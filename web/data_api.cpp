// The page's data in: where the data folder of a folder the user opens
// lies in the copy the page makes of it, which files of it the panel reads,
// and the import of chosen CSV files into the page's own working
// folder, told in the import window's words. Each answer is a JSON text the
// page frees with free().

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "answer.h"
#include "appsupport/program_support.h"
#include "chart/chart_data.h"
#include "importer/import_dialogue.h"
#include "importer/import_report.h"
#include "marketdata/copied_data_folder.h"
#include "marketdata/folder_state.h"
#include "marketdata/price_store.h"
#include "marketdata/sample_data.h"
#include "pageanswers/page_answers.h"

namespace {

namespace fs = std::filesystem;

// The line when the data folder `driver` names lies where the page cannot
// reach it and the folder the user opened holds no copy of it: after the
// folder as `driver` names it.
constexpr const char* kOpenThatFolder = " を開いてください";

// The chosen files, named as the page wrote them into `uploads`, read from
// there: the reports name them so, as option225-import names the files it
// is given. The caller stays in `uploads`, visited, while it uses the reads.
std::vector<importer::FileRead> read_chosen(const nlohmann::json& request, const web::FolderVisit& uploads) {
    if (!uploads.entered)
        throw std::runtime_error(
            web::missing_folder(request.at("uploads").get<std::string>().c_str())["error"]);
    std::vector<importer::FileRead> reads;
    for (const nlohmann::json& name : request.at("files"))
        reads.push_back(importer::read_price_file(name.get<std::string>()));
    return reads;
}

// The page's working folder, kept in the browser's storage.
importer::ImportPlace in_browser(const fs::path& own_folder) { return {own_folder, true}; }

// The answer of `ask`, or {"error": the one line of what it raised}.
template <typename Ask>
char* guarded(Ask ask) {
    try {
        return web::answer(ask());
    } catch (const std::exception& error) {
        return web::answer({{"error", appsupport::one_line(error.what())}});
    }
}

}  // namespace

extern "C" {

// Where the page looks for the data folder `driver` in `working_folder`
// names, as marketdata::copied_data_folder tells: {"drivers": the driver
// texts that name each place to try, in turn, "open": the line that names
// the folder to open when none holds the data, absent for a relative
// path}. A `driver` that cannot be read gives no place: the panel says why.
EMSCRIPTEN_KEEPALIVE char* option225_data_folders(const char* working_folder) {
    return guarded([working = fs::path(working_folder)] {
        nlohmann::json answer{{"drivers", nlohmann::json::array()}};
        std::string written;
        try {
            written = marketdata::driver_path(working);
        } catch (const marketdata::DataError&) {
            return answer;
        }
        const marketdata::CopiedDataFolder copied = marketdata::copied_data_folder(written);
        answer["drivers"] = copied.prefixes;
        if (!copied.folder_to_open.empty()) answer["open"] = copied.folder_to_open + kOpenThatFolder;
        return answer;
    });
}

// The files that the panel and the chart read from `working_folder` beside
// `driver`, which the page writes itself: once `driver` names a data
// folder, the data folder's files and its sample marker. They are named
// relative to `root`, the copy of the folder the user opened, and only those
// inside it. The page copies the ones the folder has and asks again until
// the list grows no more.
EMSCRIPTEN_KEEPALIVE char* option225_folder_reads(const char* root_folder, const char* working_folder) {
    return guarded([root = fs::path(root_folder), working = fs::path(working_folder)] {
        const std::string data_folder = marketdata::data_folder_named(working);
        std::vector<std::string> paths = chart::chart_paths(working, data_folder);
        if (!data_folder.empty()) paths.push_back(data_folder + marketdata::kSampleMarkerName);
        nlohmann::json files = nlohmann::json::array();
        for (const std::string& path : paths) {
            const fs::path normal = fs::path(path).lexically_normal();
            const fs::path relative = normal.lexically_relative(root);
            if (normal != (working / marketdata::kDriverName).lexically_normal() && !relative.empty() &&
                relative != "." && *relative.begin() != "..")
                files.push_back(relative.string());
        }
        return nlohmann::json{{"files", files}};
    });
}

// What a user who has imported nothing yet reads first, as the first-run
// window tells it: {"explanation", "openSample", "sampleNote"}, imports
// going to `own_folder`, which the user knows as the browser.
EMSCRIPTEN_KEEPALIVE char* option225_first_run(const char* own_folder) {
    return guarded([own = fs::path(own_folder)] {
        return nlohmann::json{{"explanation", importer::first_run_explanation(in_browser(own))},
                              {"openSample", importer::kOpenSampleCaption},
                              {"sampleNote", importer::kSampleNote}};
    });
}

// What the chosen files hold: {"report": the import window's lines,
// "readable": whether every file could be read}. `request` is
// {"uploads": the folder holding them, "files": their names in it,
// "folder": the working folder to import into}.
EMSCRIPTEN_KEEPALIVE char* option225_read_csvs(const char* request_json) {
    return guarded([request = std::string(request_json)] {
        const nlohmann::json chosen = nlohmann::json::parse(request);
        const web::FolderVisit uploads(chosen.at("uploads").get<std::string>().c_str());
        const std::vector<importer::FileRead> reads = read_chosen(chosen, uploads);
        bool readable = !reads.empty();
        for (const importer::FileRead& read : reads) readable = readable && read.problems.empty();
        return nlohmann::json{{"report", pageanswers::lines_text(importer::read_report(
                                             reads, in_browser(chosen.at("folder").get<std::string>())))},
                              {"readable", readable}};
    });
}

// A step of the import dialogue on the chosen files, every one as the
// Nikkei 225 average, into the data folder data/ of the working folder, as
// the import window takes it; the import, where the step comes to it, runs
// at once: pageanswers::import_step_answer. `request` is
// option225_read_csvs' with "force" and "preferLater", from a yes of the
// last question or both false.
EMSCRIPTEN_KEEPALIVE char* option225_import_csvs(const char* request_json) {
    return guarded([request = std::string(request_json)] {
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
        return pageanswers::import_step_answer(step);
    });
}

}  // extern "C"
