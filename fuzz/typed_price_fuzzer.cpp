// The manual recalculation on arbitrary text typed into the base price box.

#include <cmath>

#include "fuzz/fuzz_support.h"
#include "panel/option_panel.h"
#include "panel/typed_price.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzsupport::require;
    const std::string_view text = fuzzsupport::bytes_of(data, size);

    const panel::TypedPrice typed = panel::read_typed_price(text);
    require(typed.kind != panel::TypedPrice::Number || std::isfinite(typed.value),
            "a typed number is finite");

    // The click never raises: a price too large leaves the panel as it was.
    const panel::PanelState before = [&] {
        panel::PanelState state = panel::design_state();
        state["Text1"].text = std::string(text);
        return state;
    }();
    panel::PanelState state = before;
    if (panel::command1_click(state) == panel::RecalcResult::TooLarge) {
        require(state == before, "a price too large changes nothing");
    } else {
        require(state["Label2(3)"].text == "手動算出値", "the recalculated bands are marked as typed");
        require(state["Label4(0)"].back == design::kManualMarkBack, "the widths are marked as typed");
    }
    return 0;
}
