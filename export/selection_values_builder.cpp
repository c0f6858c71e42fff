/*
 * Fills a table indexed by galaxy number by calling the per-galaxy overload for 1 to
 * kCatalogueSize inclusive.
 */
#include "selection_values_builder.h"

#include "galaxy_numbers.h"

namespace kaldo::exports {

SelectionValueTable BuildSelectionValues(const Catalogue& cat) {
  SelectionValueTable table;
  for (std::int32_t galaxy = 1; galaxy <= kCatalogueSize; ++galaxy) {
    table[galaxy] = BuildSelectionValues(cat, galaxy);
  }
  return table;
}

}  // namespace kaldo::exports
