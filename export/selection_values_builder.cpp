#include "selection_values_builder.h"

#include "galaxy_numbers.h"

namespace kaldo::exports {

SelectionValueTable BuildSelectionValues(const Catalogue& cat) {
  SelectionValueTable table;
  for (std::int32_t galaxy = 1; galaxy <= kCatalogueSize; ++galaxy) {
    const GalaxyNumbers numbers = BuildGalaxyNumbers(cat, galaxy);
    table[galaxy] = {numbers.btmag, numbers.distanceMly, numbers.diameterKly, numbers.d25ArcMin};
  }
  return table;
}

}  // namespace kaldo::exports
