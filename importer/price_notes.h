// What the import tells of its price files besides their problems: the rows
// each skipped and the days a later file overrode.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "importer/price_csv.h"
#include "importer/price_merge.h"

namespace importer {

// The lines that tell of the days a later file overrode: the count for
// `code`, then the first kListedOverrides with the date and both closes.
constexpr std::size_t kListedOverrides = 5;
std::vector<std::string> overridden_notes(int code, const std::vector<OverriddenDay>& overridden);

// What `file` skipped, one line for each kind it holds: "<file>: ...".
std::vector<std::string> skipped_notes(const PriceFile& file);

}  // namespace importer
