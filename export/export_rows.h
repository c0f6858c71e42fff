// The rows of an export: the whole catalogue or one subset's members, in catalogue order, each
// with the window's texts and the numbers with units, and one error text saying what is missing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "galaxy_numbers.h"
#include "galaxy_record.h"

namespace kaldo::exports {

struct ExportRow {
  GalaxyRecord record;
  GalaxyNumbers numbers;
  // The texts' error as the window would report it (without the galaxy, field and line, which
  // the row and its columns give), followed by any further reason a value is
  // missing, "; " between them; empty when every text and value was built.
  std::string error;
  // Why the values the data files leave out are missing ("BTmag missing in the data (-99.99)"),
  // "; " between the notes; no failure.
  std::string missing;

  // The error column of every format: each value missing from the row is explained there.
  std::string ErrorColumn() const {
    if (error.empty() || missing.empty()) return error + missing;
    return error + "; " + missing;
  }
};

// Galaxy numbers 1..4458, or the members of `subset` as its list holds them.
std::vector<std::int32_t> GalaxiesOf(const Catalogue& cat, std::optional<SubsetId> subset);

std::vector<ExportRow> BuildExportRows(const Catalogue& cat, std::optional<SubsetId> subset);

// The rows of `galaxies`, in the order given.
std::vector<ExportRow> BuildExportRows(const Catalogue& cat, const std::vector<std::int32_t>& galaxies);

}  // namespace kaldo::exports
