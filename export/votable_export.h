// The VOTable 1.4 form of an export (TABLEDATA), which TOPCAT, Aladin and astropy open with units
// and meanings attached: the galaxy number, the numbers with units, the error text, then the
// window's eleven texts, so that one file holds all an export has.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

#include "export_rows.h"
#include "provenance.h"

namespace kaldo::exports {

// Writes the rows, in their order, as one table named `tableName` with the ID `tableId` (an XML name: a letter or "_" first, no blanks
// or colons). Its description starts with the provenance's headline (the published catalogue's
// reference, with a link to the article, unless the data are a synthetic sample); the rest of
// the provenance is in INFO elements. A missing value is an empty cell.
void WriteVOTable(const std::vector<ExportRow>& rows, std::ostream& out, std::string_view tableName,
                  std::string_view tableId, const Provenance& provenance);

}  // namespace kaldo::exports
