// How the page's C functions answer: a JSON text the page frees with free().
#pragma once

#include <unistd.h>

#include <cstring>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "appsupport/program_support.h"
#include "design/design.h"

// The page's functions are kept in the WebAssembly for the page to call;
// built natively, for their tests, there is nothing to keep.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#define EMSCRIPTEN_KEEPALIVE
#endif

namespace web {

inline char* answer(const nlohmann::json& json) { return ::strdup(json.dump().c_str()); }

// The answer when the working folder cannot be entered; the lines of the
// other errors name files from there, as the native programs' do.
inline nlohmann::json missing_folder(const char* working_folder) {
    return {{"error", std::string(working_folder) + ": フォルダが見つかりません"}};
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

// The answer of `ask`, or {"error": the one line of what it raised}.
template <typename Ask>
char* guarded(Ask ask) {
    try {
        return answer(ask());
    } catch (const std::exception& error) {
        return answer({{"error", appsupport::one_line(error.what())}});
    }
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
