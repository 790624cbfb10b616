// How the page's C functions answer: a JSON text the page frees with free().
#pragma once

#include <unistd.h>

#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "appsupport/program_support.h"
#include "design/design.h"
#include "jsontext/json_writer.h"

// The page's functions are kept in the WebAssembly for the page to call;
// built natively, for their tests, there is nothing to keep.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#define EMSCRIPTEN_KEEPALIVE
#endif

namespace web {

// The JSON text `json` as the page takes it.
inline char* answer(const std::string& json) { return ::strdup(json.c_str()); }

// {"error": `line`}: what failed, in the one line the native programs say.
inline std::string error_answer(std::string_view line) {
    jsontext::Writer json;
    json.begin_object();
    json.field("error", line);
    json.end_object();
    return json.text;
}

// The line when the working folder cannot be entered; the lines of the
// other errors name files from there, as the native programs' do.
inline std::string missing_folder(const char* working_folder) {
    return std::string(working_folder) + ": フォルダが見つかりません";
}

// The current folder for the length of one call, as the native programs run
// in their working folder: the lines of errors name files from there. The
// call leaves it again, for the browser's file system removes no folder
// that is current, and the page removes and replaces its folders at will.
struct FolderVisit {
    explicit FolderVisit(const char* folder) : entered(::chdir(folder) == 0) {}
    FolderVisit(const FolderVisit&) = delete;
    FolderVisit& operator=(const FolderVisit&) = delete;
    ~FolderVisit() {
        if (entered) (void)::chdir("/");
    }
    const bool entered;
};

// The answer of `ask`, a JSON text, or {"error": the one line of what it
// raised}.
template <typename Ask>
char* guarded(Ask ask) {
    try {
        return answer(ask());
    } catch (const std::exception& error) {
        return answer(error_answer(appsupport::one_line(error.what())));
    }
}

// The answer of `ask` run in `working_folder`, as guarded gives it, or
// {"error": the line that the folder cannot be entered}.
template <typename Ask>
char* guarded_in(const char* working_folder, Ask ask) {
    const FolderVisit visit(working_folder);
    if (!visit.entered) return answer(error_answer(missing_folder(working_folder)));
    return guarded(ask);
}

// A design font under `name`: {"bold", "family", "points"}.
inline void font(jsontext::Writer& json, std::string_view name, const design::FontDesign& font) {
    json.key(name);
    json.begin_object();
    json.field("bold", font.bold);
    json.field("family", font.family);
    json.field("points", font.points);
    json.end_object();
}

// The CSS name of an alignment.
inline const char* alignment_name(design::Alignment alignment) {
    switch (alignment) {
        case design::Alignment::Left: return "left";
        case design::Alignment::Centre: return "center";
        case design::Alignment::Right: return "right";
    }
    return "";
}

}  // namespace web
