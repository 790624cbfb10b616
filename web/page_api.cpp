// The page's way into the core: C functions that take and return text. The
// panel comes back as the JSON the text tool prints, the design as the
// control table says it; the page draws them and computes no figure.
// Each answer is a string the page frees with free().

#include <cstring>
#include <optional>
#include <string>

#include "answer.h"
#include "appsupport/program_support.h"
#include "design/design.h"
#include "jsontext/json_writer.h"
#include "pageanswers/page_answers.h"
#include "panel/control_table.h"

namespace {

using web::answer;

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
    // Each object's keys in the order of their names, as the page has
    // always had them.
    const panel::WindowDesign& window = panel::window_design();
    jsontext::Writer json;
    json.begin_object();
    json.key("controls");
    json.begin_array();
    for (const panel::ControlDesign& c : panel::control_table()) {
        json.begin_object();
        json.field("alignment", web::alignment_name(c.alignment));
        json.field("backColor", design::hex_colour(c.back));
        web::font(json, "font", c.font);
        json.field("foreColor", design::hex_colour(c.fore));
        json.field("height", c.height);
        json.field("holdsFigures", panel::holds_figures(c.name));
        json.field("kind", kind_name(c.kind));
        json.field("left", c.left);
        json.field("name", c.name);
        json.field("picture", c.picture);
        json.field("text", c.text);
        json.field("tooltip", c.tooltip);
        json.field("top", c.top);
        json.field("width", c.width);
        json.end_object();
    }
    json.end_array();
    json.field("twipsPerPixel", design::kTwipsPerPixel);
    json.key("window");
    json.begin_object();
    json.field("backColor", design::hex_colour(window.back));
    json.field("caption", window.caption);
    json.field("height", window.client_height);
    json.field("name", window.name);
    json.field("width", window.client_width);
    json.end_object();
    json.end_object();
    return answer(json.text);
}

// The page's words and control roles: pageanswers::page_words.
EMSCRIPTEN_KEEPALIVE char* option225_words() { return answer(pageanswers::page_words()); }

// The start-up sequence in `working_folder`, then, unless `typed` is null,
// `typed` in the base price box and a click of 手動算出, as
// pageanswers::panel_answer says; or {"error": the native programs' one
// line}.
EMSCRIPTEN_KEEPALIVE char* option225_panel(const char* working_folder, const char* typed) {
    // The lines name files from the working folder, as the text tool's do.
    return web::guarded_in(working_folder, [typed] {
        return pageanswers::panel_answer(".", typed ? std::optional<std::string>(typed) : std::nullopt,
                                         appsupport::local_today());
    });
}

}  // extern "C"
