// The weekly composite index: nine component series from the weekly,
// split-adjusted store, scored through fixed tables and blended.
#pragma once

#include "marketdata/price_store.h"

namespace composite {

using marketdata::PriceStore;
using marketdata::Series;

// The whole composite index: computes the nine component series from `store`
// and hands them to the scoring stage, which writes the composite index into
// `composite_index`. Never raises: a failing step is skipped, an index out of
// range ends the stage quietly.
void compute_composite_index(const PriceStore& store, Series& composite_index, float last_index);

}  // namespace composite
