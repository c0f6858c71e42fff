// The PGC numbers in a VOTable's rows: the column that holds them (the main identifier by its UCD,
// else one named PGC, pgc or pgc_number) read from the TABLEDATA of the document's first table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kaldo::samp {

struct VOTablePgc {
  std::string column;  // the name of the column read
  // Each row's PGC number, in row order; none for a cell that is missing, empty or no PGC number
  // ("2557", "PGC 2557" and "PGC0002557" are 2557).
  std::vector<std::optional<std::int64_t>> pgc;
};

// Reads `document` (its bytes are overwritten: the parser works in place), named `source` in
// every error. Nothing is fetched and no entity is expanded: a DOCTYPE's declarations are passed
// over. Throws TableSizeError when the document holds more than `maxRows` rows, before the rows
// are read; TableReadError for malformed XML, no TABLE, rows in BINARY, BINARY2 or FITS form, or
// no PGC column.
VOTablePgc ReadVOTablePgc(std::string& document, const std::string& source, std::size_t maxRows);

}  // namespace kaldo::samp
