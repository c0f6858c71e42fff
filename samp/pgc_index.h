// The catalogue galaxy of a PGC number, as the exports write it (pgc_number): how a PGC column
// of a table from another tool is matched with the catalogue.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "catalogue/catalogue.h"

namespace kaldo::samp {

class PgcIndex {
 public:
  // Reads every galaxy's PGC field once (a few milliseconds); a field that holds no PGC number
  // matches nothing. Once made it is only read, by any number of threads at once.
  explicit PgcIndex(const Catalogue& cat);

  // The galaxy with PGC number `pgc`, the lowest numbered one if several share it.
  std::optional<std::int32_t> Galaxy(std::int64_t pgc) const;

 private:
  std::unordered_map<std::int64_t, std::int32_t> galaxyOfPgc_;
};

}  // namespace kaldo::samp
