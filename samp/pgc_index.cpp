/*
 * Finds a galaxy by its PGC number in a table filled once from galaxies 1 to kCatalogueSize; those
 * without a number are left out, and an unknown number gives none.
 */
#include "pgc_index.h"

#include "export/galaxy_numbers.h"

namespace kaldo::samp {

PgcIndex::PgcIndex(const Catalogue& cat) {
  galaxyOfPgc_.reserve(kCatalogueSize);
  for (std::int32_t galaxy = 1; galaxy <= kCatalogueSize; ++galaxy)
    if (const std::optional<std::int32_t> pgc = exports::PgcNumberOf(cat.PGC_ar[galaxy]))
      galaxyOfPgc_.emplace(*pgc, galaxy);
}

std::optional<std::int32_t> PgcIndex::Galaxy(std::int64_t pgc) const {
  const auto found = galaxyOfPgc_.find(pgc);
  if (found == galaxyOfPgc_.end()) return std::nullopt;
  return found->second;
}

}  // namespace kaldo::samp
