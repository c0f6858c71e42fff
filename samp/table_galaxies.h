// A table as this program reads it back: the catalogue galaxy named by each of its rows, whether
// it is a table this program sent or a VOTable another tool names by URL.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pgc_index.h"
#include "table_fetch.h"

namespace kaldo::samp {

struct TableGalaxies {
  std::string name;  // the table as messages name it (its table-id or URL), for errors
  // The galaxy number (1..4458) of each row, 0-based as SAMP counts rows; none for a row that
  // names no catalogue galaxy.
  std::vector<std::optional<std::int32_t>> rows;

  // How many rows name no catalogue galaxy.
  std::size_t Unmatched() const;
  // The galaxies the rows name, each once, in row order.
  std::vector<std::int32_t> Galaxies() const;
  // The galaxy of `row`, none when that row names no catalogue galaxy. Throws TableRowError,
  // naming the row and the table, for a row the table does not have (-1, 10^9).
  std::optional<std::int32_t> GalaxyOfRow(std::int64_t row) const;
  // The galaxies of `rowList`, each once, in the order listed; rows that name none are skipped.
  // Throws TableRowError for the first row the table does not have.
  std::vector<std::int32_t> GalaxiesOfRows(std::span<const std::int64_t> rowList) const;
};

// Reads the VOTable at `url` (see ReadableTableSource and FetchTable for which and how) and maps
// its PGC column to catalogue galaxies through `index`. Throws TableUrlError, TableReadError or
// TableSizeError. Blocks up to the limits' timeout: not on the UI thread. Any thread may call it
// at once with others; `index` is only read.
TableGalaxies ReadTableGalaxies(std::string_view url, const PgcIndex& index, const TableLimits& limits);

}  // namespace kaldo::samp
