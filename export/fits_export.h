// The FITS form of an export: an empty primary array and one binary table with the columns of the
// CSV, in its order, with units, UCDs, descriptions and the export's provenance in its header.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "export_rows.h"
#include "provenance.h"

namespace kaldo::exports {

// CFITSIO refused to build the table (in memory this means memory ran out); the message gives
// CFITSIO's own reason.
class FitsError : public std::runtime_error {
 public:
  explicit FitsError(const std::string& reason)
      : std::runtime_error("The FITS table could not be built: " + reason) {}
};

// Appends the whole FITS file, the table named `tableName` (its EXTNAME). Whole numbers are
// 32-bit integers with TNULLn for a missing value, reals 64-bit with NaN for a missing one, texts
// UTF-8 in fixed-width columns as wide as their longest value in bytes (FITS does not keep a
// text's trailing blanks). Each column's description is its TCOMMn card, its UCD its TUCDn card.
// The table's header carries `provenance`, in printable ASCII as FITS headers must be.
void AppendFits(std::string& out, const std::vector<ExportRow>& rows, std::string_view tableName,
                const Provenance& provenance);

}  // namespace kaldo::exports
