// option225-text: runs the option panel's start-up sequence in the current
// working folder and prints the panel instead of showing it.
//
//   option225-text [--json] [--recalc TEXT]...
//   option225-text --risk [--json]
//
// Each --recalc types TEXT into the base price box and clicks the manual
// recalculation button, in the order given. --risk prints, instead of the
// panel, how likely each strike is to be reached before each SQ day.

#include <cstring>
#include <exception>
#include <iostream>
#include <vector>

#include "panel/option_panel.h"
#include "panel/risk.h"

int main(int argc, char** argv) {
    bool json = false, risk = false, unknown = false;
    std::vector<std::string> recalcs;
    for (int i = 1; i < argc && !unknown; ++i) {
        if (std::strcmp(argv[i], "--json") == 0) {
            json = true;
        } else if (std::strcmp(argv[i], "--risk") == 0) {
            risk = true;
        } else if (std::strcmp(argv[i], "--recalc") == 0 && i + 1 < argc) {
            recalcs.emplace_back(argv[++i]);
        } else {
            unknown = true;
        }
    }
    // The odds come from the start-up strikes: a typed price has no part in them.
    if (unknown || (risk && !recalcs.empty())) {
        std::cerr << "usage: option225-text [--json] [--recalc TEXT]...\n"
                     "       option225-text --risk [--json]\n";
        return 2;
    }

    marketdata::PriceStore store;
    if (risk) {
        panel::RiskReport report;
        try {
            report = panel::load_risk_report(store, ".", panel::local_today());
        } catch (const std::exception& error) {
            std::cerr << panel::one_line(error.what()) << '\n';
            return 1;
        }
        std::cout << (json ? panel::render_risk_json(report) : panel::render_risk_text(report));
        return 0;
    }
    panel::PanelState state;
    try {
        state = panel::run_startup(store, ".", panel::local_today());
    } catch (const std::exception& error) {
        std::cerr << panel::one_line(error.what()) << '\n';
        return 1;
    }
    for (const std::string& text : recalcs) {
        state["Text1"].text = text;
        if (panel::command1_click(state) == panel::RecalcResult::TooLarge) {
            std::cerr << panel::kTooLargeMessage << '\n';
            return 2;
        }
    }
    std::cout << (json ? panel::render_json(state) : panel::render_text(state));
    return 0;
}
