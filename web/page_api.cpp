// The page's way into the core: C functions that take and return text. The
// panel comes back as the JSON the text tool prints, the design as the
// control table says it; the page draws them and computes no figure.
// Each answer is a string the page frees with free().

#include <cstring>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "answer.h"
#include "appsupport/program_support.h"
#include "design/design.h"
#include "pageanswers/page_answers.h"
#include "panel/control_table.h"

namespace {

using web::answer;

nlohmann::json colour(const std::optional<design::Rgb>& rgb) {
    return rgb ? nlohmann::json(design::hex_colour(*rgb)) : nlohmann::json(nullptr);
}

const char* kind_name(panel::ControlKind kind) {
    switch (kind) {
        case panel::ControlKind::Label: return "label";
        case panel::ControlKind::TextBox: return "textBox";
        case panel::ControlKind::Button: return "button";
        case panel::ControlKind::Picture: return "picture";
    }
    return "";
}

}  // namespace

extern "C" {

// The window and its controls as designed, places and sizes in twips;
// "holdsFigures" marks the controls whose design text is a placeholder.
EMSCRIPTEN_KEEPALIVE char* option225_design() {
    const panel::WindowDesign& window = panel::window_design();
    nlohmann::json controls = nlohmann::json::array();
    for (const panel::ControlDesign& c : panel::control_table())
        controls.push_back(
            {{"name", c.name},
             {"kind", kind_name(c.kind)},
             {"text", c.text},
             {"left", c.left},
             {"top", c.top},
             {"width", c.width},
             {"height", c.height},
             {"alignment", web::alignment_name(c.alignment)},
             {"font", {{"family", c.font.family}, {"points", c.font.points}, {"bold", c.font.bold}}},
             {"backColor", colour(c.back)},
             {"foreColor", colour(c.fore)},
             {"tooltip", c.tooltip},
             {"picture", c.picture},
             {"holdsFigures", panel::holds_figures(c.name)}});
    return answer({{"window",
                    {{"name", window.name},
                     {"caption", window.caption},
                     {"backColor", design::hex_colour(window.back)},
                     {"width", window.client_width},
                     {"height", window.client_height}}},
                   {"twipsPerPixel", design::kTwipsPerPixel},
                   {"controls", controls}});
}

// The page's words and control roles: pageanswers::page_words.
EMSCRIPTEN_KEEPALIVE char* option225_words() { return answer(pageanswers::page_words()); }

// The start-up sequence in `working_folder`, then, unless `typed` is null,
// `typed` in the base price box and a click of 手動算出, as
// pageanswers::panel_answer says; or {"error": the native programs' one
// line}.
EMSCRIPTEN_KEEPALIVE char* option225_panel(const char* working_folder, const char* typed) {
    // The lines name files from the working folder, as the text tool's do.
    const web::FolderVisit visit(working_folder);
    if (!visit.entered) return answer(web::missing_folder(working_folder));
    try {
        return ::strdup(pageanswers::panel_answer(".",
                                                  typed ? std::optional<std::string>(typed) : std::nullopt,
                                                  appsupport::local_today())
                            .c_str());
    } catch (const std::exception& error) {
        return answer({{"error", appsupport::one_line(error.what())}});
    }
}

}  // extern "C"
