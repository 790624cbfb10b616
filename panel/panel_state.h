// What the option panel shows: for the window and each control with a text,
// its text, tooltip and colours. The start-up sequence and the two buttons
// compute it; the window and the text tool only display it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "panel/control_table.h"

namespace panel {

struct ControlState {
    std::string text;
    std::string tooltip;
    std::optional<Rgb> back;  // none: the toolkit's default colours
    std::optional<Rgb> fore;
    bool operator==(const ControlState&) const = default;
};

struct PanelState {
    // The window "frm225option" first, then the controls in table order.
    std::vector<std::pair<std::string, ControlState>> controls;
    // The data folder is the bundled sample: generated prices, not real
    // ones. The windows say so beside the caption, which stays as designed.
    bool sample_data = false;
    // The latest close is old data: what the windows add to the caption and
    // the text tool says, with the close's date; empty when current.
    std::string old_data_notice;
    std::chrono::year_month_day close_date{};  // of the latest close, which each new day ages

    // Raises std::out_of_range for a name the panel does not have.
    ControlState& operator[](std::string_view name);
    const ControlState& operator[](std::string_view name) const;
    bool operator==(const PanelState&) const = default;
};

// The panel as designed, before the start-up sequence runs.
PanelState design_state();

// "#RRGGBB" in upper-case hex.
std::string hex_colour(const Rgb& colour);

// One JSON object keyed by control name: {"text", "tooltip", "backColor",
// "foreColor"}, colours as "#RRGGBB" or null.
std::string render_json(const PanelState& state);

// The panel row by row as the window shows it, then the tooltips.
std::string render_text(const PanelState& state);

}  // namespace panel
