/*
 * Turns a selection into galaxy numbers, then each number into a row by building its texts and its
 * numbers separately and merging their messages. The subset overload of BuildExportRows resolves
 * the selection and hands it to the overload taking a list.
 */
#include "export_rows.h"

namespace kaldo::exports {

std::vector<std::int32_t> GalaxiesOf(const Catalogue& cat, std::optional<SubsetId> subset) {
  std::vector<std::int32_t> galaxies;
  if (!subset) {
    galaxies.reserve(kCatalogueSize);
    for (std::int32_t i = 1; i <= kCatalogueSize; ++i) galaxies.push_back(i);
    return galaxies;
  }
  const SubsetList& list = cat.subset(*subset);
  galaxies.reserve(static_cast<std::size_t>(list.total));
  // Entries are counted from 1, so the loop includes total and leaves entries[0] out.
  for (std::int32_t k = 1; k <= list.total; ++k) galaxies.push_back(list.entries[k]);
  return galaxies;
}

std::vector<ExportRow> BuildExportRows(const Catalogue& cat, std::optional<SubsetId> subset) {
  return BuildExportRows(cat, GalaxiesOf(cat, subset));
}

std::vector<ExportRow> BuildExportRows(const Catalogue& cat, const std::vector<std::int32_t>& galaxies) {
  std::vector<ExportRow> rows;
  rows.reserve(galaxies.size());
  for (std::int32_t number : galaxies) {
    ExportRow row{BuildGalaxyRecord(cat, number), BuildGalaxyNumbers(cat, number), {}, {}};
    row.error = row.record.errorCause;
    // With errorCause "a" and the messages "a" and "b", the row's error becomes "a; b"; with an
    // empty errorCause the first message goes in without a separator.
    for (const std::string& message : row.numbers.errors) {
      // A bad field usually stopped the texts already, with this very message.
      if (message == row.record.errorCause) continue;
      if (!row.error.empty()) row.error += "; ";
      row.error += message;
    }
    for (const std::string& note : row.numbers.missing) {
      if (!row.missing.empty()) row.missing += "; ";
      row.missing += note;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace kaldo::exports
