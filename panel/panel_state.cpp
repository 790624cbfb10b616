/*
 * Builds the designed panel state, finds controls by name and prints a state as JSON or text. The
 * state is a list of pairs with the window in front and the controls in table order; the JSON and
 * the tooltip list follow that order, while the text rows are regrouped by position.
 */
#include "panel/panel_state.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "jsontext/json_writer.h"

namespace panel {

ControlState& PanelState::operator[](std::string_view name) {
    for (auto& [control, state] : controls)
        if (control == name) return state;
    throw std::out_of_range("no control named " + std::string(name));
}

const ControlState& PanelState::operator[](std::string_view name) const {
    // Dropping const is sound because the other overload only searches and changes nothing.
    return const_cast<PanelState&>(*this)[name];
}

PanelState design_state() {
    PanelState state;
    const WindowDesign& window = window_design();
    state.controls.emplace_back(window.name, ControlState{window.caption, "", window.back, std::nullopt});
    // Pictures get no state, so looking one up by name throws; render_text has to leave out the
    // same kind.
    for (const ControlDesign& d : control_table())
        if (d.kind != ControlKind::Picture)
            state.controls.emplace_back(d.name, ControlState{d.text, d.tooltip, d.back, d.fore});
    return state;
}

std::string render_json(const PanelState& state) {
    jsontext::Writer json(2);
    json.begin_object();
    for (const auto& [name, control] : state.controls) {
        json.key(name);
        json.begin_object();
        json.field("text", control.text);
        json.field("tooltip", control.tooltip);
        json.field("backColor", design::hex_colour(control.back));
        json.field("foreColor", design::hex_colour(control.fore));
        json.end_object();
    }
    json.end_object();
    return json.text + "\n";
}

std::string render_text(const PanelState& state) {
    std::string out = state[window_design().name].text + "\n\n";
    // Controls that share a top edge stand in one row, left to right.
    std::map<int, std::vector<const ControlDesign*>> rows;
    // Only an equal top joins a row: tops of 300 and 315 twips give two lines, the smaller first
    // because the map is sorted.
    for (const ControlDesign& d : control_table())
        if (d.kind != ControlKind::Picture) rows[d.top].push_back(&d);
    for (auto& [top, row] : rows) {
        std::sort(row.begin(), row.end(), [](auto* a, auto* b) { return a->left < b->left; });
        std::string line;
        for (const ControlDesign* d : row) {
            // Tests the text so far, not the position, so an empty first label adds no gap before
            // the second.
            if (!line.empty()) line += "  ";
            const std::string& text = state[d->name].text;
            line += d->kind == ControlKind::TextBox  ? "[" + text + "]"
                    : d->kind == ControlKind::Button ? "<" + text + ">"
                                                     : text;
        }
        out += line + "\n";
    }
    out += "\n";
    for (const auto& [name, control] : state.controls)
        if (!control.tooltip.empty()) out += name + ": " + control.tooltip + "\n";
    return out;
}

}  // namespace panel
