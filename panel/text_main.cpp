// option225-text: runs the option panel's start-up sequence in the current
// working folder and prints the panel instead of showing it.
//
//   option225-text [--json] [--recalc TEXT]...
//
// Each --recalc types TEXT into the base price box and clicks the manual
// recalculation button, in the order given. On the bundled sample a line on
// standard error says so; what is printed stays as on real data.

#include <cstring>
#include <exception>
#include <iostream>
#include <vector>

#include "appsupport/program_support.h"
#include "panel/option_panel.h"

int main(int argc, char** argv) {
    bool json = false;
    std::vector<std::string> recalcs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0) {
            json = true;
        } else if (std::strcmp(argv[i], "--recalc") == 0 && i + 1 < argc) {
            recalcs.emplace_back(argv[++i]);
        } else {
            std::cerr << "usage: option225-text [--json] [--recalc TEXT]...\n";
            return 2;
        }
    }

    marketdata::PriceStore store;
    panel::PanelState state;
    try {
        state = panel::run_startup(store, ".", appsupport::local_today());
    } catch (const std::exception& error) {
        std::cerr << appsupport::one_line(error.what()) << '\n';
        return 1;
    }
    for (const std::string& text : recalcs) {
        state["Text1"].text = text;
        if (panel::command1_click(state) == panel::RecalcResult::TooLarge) {
            std::cerr << panel::kTooLargeMessage << '\n';
            return 2;
        }
    }
    if (state.sample_data) std::cerr << panel::kSampleDataNotice << '\n';
    std::cout << (json ? panel::render_json(state) : panel::render_text(state));
    return 0;
}
