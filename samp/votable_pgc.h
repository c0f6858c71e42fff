// The PGC numbers in a VOTable's rows: the column that holds them (the main identifier by its UCD,
// else one named PGC, pgc or pgc_number) read from the rows of the document's first table, in
// TABLEDATA, BINARY or BINARY2 form.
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
// over. Throws TableSizeError when the document holds more than `maxRows` rows, before TABLEDATA
// rows are built in memory; TableReadError for malformed XML, no TABLE, no PGC column, rows in FITS
// form or in a stream that is not inline base64, and binary rows that do not fit their FIELDs.
VOTablePgc ReadVOTablePgc(std::string& document, const std::string& source, std::size_t maxRows);

}  // namespace kaldo::samp
