#include "composite/composite_index.h"

#include <exception>

#include "composite/components.h"
#include "composite/scoring.h"

namespace composite {

void compute_composite_index(const PriceStore& store, Series& composite_index, float last_index) {
    if (last_index < 2) return;
    try {
        const ComponentSeries components = compute_component_series(store, marketdata::to_index(last_index));
        score_components(composite_index, components, last_index);
    } catch (const std::exception&) {
        // An index outside the series, or a last index that converts to no
        // index: the stage ends quietly and the scoring stage is not called.
    }
}

}  // namespace composite
