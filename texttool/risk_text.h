// The odds of the panel's strikes as option225-text --risk prints them.
#pragma once

#include <string>

#include "odds/risk.h"

namespace texttool {

// One JSON object; numbers with full double precision, null where a figure is none.
std::string render_risk_json(const odds::RiskReport& report);

// The same figures as a table to read.
std::string render_risk_text(const odds::RiskReport& report);

}  // namespace texttool
