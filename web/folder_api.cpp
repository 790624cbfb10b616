// The page's data in: where the data folder of a folder the user opens
// lies in the copy the page makes of it, which files of it the panel reads,
// and what a user who has imported nothing yet reads first. The import of
// chosen CSV files is the import core's (import_api.cpp), which the page
// loads when it is first needed. Each answer is a JSON text the page frees
// with free().

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "answer.h"
#include "chart/chart_data.h"
#include "importer/import_report.h"
#include "jsontext/json_writer.h"
#include "marketdata/copied_data_folder.h"
#include "marketdata/folder_state.h"
#include "marketdata/sample_data.h"

namespace {

namespace fs = std::filesystem;

// The line when the data folder `driver` names lies where the page cannot
// reach it and the folder the user opened holds no copy of it: after the
// folder as `driver` names it.
constexpr const char* kOpenThatFolder = " を開いてください";

}  // namespace

extern "C" {

// Where the page looks for the data folder `driver` in `working_folder`
// names, as marketdata::copied_data_folder tells: {"drivers": the driver
// texts that name each place to try, in turn, "open": the line that names
// the folder to open when none holds the data, absent for a relative
// path}. A `driver` that cannot be read gives no place: the panel says why.
EMSCRIPTEN_KEEPALIVE char* option225_data_folders(const char* working_folder) {
    return web::guarded([working = fs::path(working_folder)] {
        std::optional<std::string> written;
        try {
            written = marketdata::driver_path(working);
        } catch (const marketdata::DataError&) {
            // No place: the panel says why.
        }
        const marketdata::CopiedDataFolder copied =
            written ? marketdata::copied_data_folder(*written) : marketdata::CopiedDataFolder{};
        jsontext::Writer json;
        json.begin_object();
        json.key("drivers");
        json.begin_array();
        for (const std::string& prefix : copied.prefixes) json.value(prefix);
        json.end_array();
        if (!copied.folder_to_open.empty()) json.field("open", copied.folder_to_open + kOpenThatFolder);
        json.end_object();
        return json.text;
    });
}

// The files that the panel and the chart read from `working_folder` beside
// `driver`, which the page writes itself: once `driver` names a data
// folder, the data folder's files and its sample marker. They are named
// relative to `root`, the copy of the folder the user opened, and only those
// inside it. The page copies the ones the folder has and asks again until
// the list grows no more.
EMSCRIPTEN_KEEPALIVE char* option225_folder_reads(const char* root_folder, const char* working_folder) {
    return web::guarded([root = fs::path(root_folder), working = fs::path(working_folder)] {
        const std::string data_folder = marketdata::data_folder_named(working);
        std::vector<std::string> paths = chart::chart_paths(working, data_folder);
        if (!data_folder.empty()) paths.push_back(data_folder + marketdata::kSampleMarkerName);
        jsontext::Writer json;
        json.begin_object();
        json.key("files");
        json.begin_array();
        for (const std::string& path : paths) {
            const fs::path normal = fs::path(path).lexically_normal();
            const fs::path relative = normal.lexically_relative(root);
            if (normal != (working / marketdata::kDriverName).lexically_normal() && !relative.empty() &&
                relative != "." && *relative.begin() != "..")
                json.value(relative.string());
        }
        json.end_array();
        json.end_object();
        return json.text;
    });
}

// What a user who has imported nothing yet reads first, as the first-run
// window tells it: {"explanation", "openSample", "sampleNote"}, imports
// going to `own_folder`, which the user knows as the browser.
EMSCRIPTEN_KEEPALIVE char* option225_first_run(const char* own_folder) {
    return web::guarded([own = fs::path(own_folder)] {
        jsontext::Writer json;
        json.begin_object();
        json.field("explanation", importer::first_run_explanation({own, true}));
        json.field("openSample", importer::kOpenSampleCaption);
        json.field("sampleNote", importer::kSampleNote);
        json.end_object();
        return json.text;
    });
}

}  // extern "C"
