// The weekly composite index: nine component series from the weekly,
// split-adjusted store, scored through fixed tables and blended.
#pragma once

#include "marketdata/price_store.h"

namespace composite {

using marketdata::PriceStore;
using marketdata::Series;

// The component stage. Computes the nine component series from `store` and
// hands them to the scoring stage, which writes the composite index into
// `composite_index`. Never raises: a failing step is skipped, an index out of
// range ends the stage quietly.
void compute_components(const PriceStore& store, Series& composite_index, const float& last_index);

}  // namespace composite
