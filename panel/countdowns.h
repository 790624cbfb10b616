// The panel's three SQ countdown lines: how many days are left to each SQ
// day of sqcalendar::contract_sq_days, and the day itself for the tooltip.
#pragma once

#include <array>
#include <chrono>
#include <string>

namespace panel {

struct CountdownLine {
    std::string caption;  // "当限SQまで残り" + spaces + days left + "日です。"
    std::string tooltip;  // "SQ日は" + YYYY/MM/DD + "です。"
};

// The countdown lines of the sqcalendar::contract_sq_days of the data
// folder, counted from `today`, with the same errors.
std::array<CountdownLine, 3> sq_countdowns(const std::string& data_folder, std::chrono::year_month_day today);

// The countdown lines of the three SQ days `sq_days` of
// sqcalendar::contract_sq_days, counted from `today`.
std::array<CountdownLine, 3> countdown_lines(const std::array<std::chrono::year_month_day, 3>& sq_days,
                                             std::chrono::year_month_day today);

}  // namespace panel
