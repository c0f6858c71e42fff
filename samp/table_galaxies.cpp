/*
 * Maps the rows of a table to catalogue galaxies and answers questions about rows from that
 * mapping. ReadTableGalaxies fetches the document, has ReadVOTablePgc take a PGC number from each
 * row and looks it up in the index. A row without a match keeps an empty entry, so a position in
 * the vector is still the row number that a message gives.
 */
#include "table_galaxies.h"

#include <algorithm>
#include <unordered_set>

#include "catalogue/errors.h"
#include "table_errors.h"
#include "votable_pgc.h"

namespace kaldo::samp {

std::size_t TableGalaxies::Unmatched() const {
  return static_cast<std::size_t>(std::count(rows.begin(), rows.end(), std::nullopt));
}

std::vector<std::int32_t> TableGalaxies::Galaxies() const {
  std::vector<std::int32_t> galaxies;
  std::unordered_set<std::int32_t> seen;
  // Rows holding 5, none, 7, 5 give 5, 7: insert reports true only for a number not seen before.
  for (const std::optional<std::int32_t>& galaxy : rows)
    if (galaxy && seen.insert(*galaxy).second) galaxies.push_back(*galaxy);
  return galaxies;
}

std::optional<std::int32_t> TableGalaxies::GalaxyOfRow(std::int64_t row) const {
  if (row < 0 || static_cast<std::uint64_t>(row) >= rows.size())
    throw TableRowError("Row " + std::to_string(row) + " is not in the table " + QuotableText(name) + ", which has " +
                        std::to_string(rows.size()) + " rows (counted from 0)");
  return rows[static_cast<std::size_t>(row)];
}

std::vector<std::int32_t> TableGalaxies::GalaxiesOfRows(std::span<const std::int64_t> rowList) const {
  std::vector<std::int32_t> galaxies;
  std::unordered_set<std::int32_t> seen;
  for (const std::int64_t row : rowList)
    if (const std::optional<std::int32_t> galaxy = GalaxyOfRow(row); galaxy && seen.insert(*galaxy).second)
      galaxies.push_back(*galaxy);
  return galaxies;
}

TableGalaxies ReadTableGalaxies(std::string_view url, const PgcIndex& index, const TableLimits& limits) {
  // Not const, because ReadVOTablePgc parses inside this buffer and overwrites it.
  std::string document = FetchTable(url, limits);
  const VOTablePgc read = ReadVOTablePgc(document, std::string(url), limits.maxRows);
  TableGalaxies table{std::string(url), {}};
  table.rows.reserve(read.pgc.size());
  for (const std::optional<std::int64_t>& pgc : read.pgc)
    table.rows.push_back(pgc ? index.Galaxy(*pgc) : std::nullopt);
  return table;
}

}  // namespace kaldo::samp
