// The CSV form of an export: a header of the column names, then one record per galaxy, with
// RFC 4180 quoting and CRLF after every record so that spreadsheet tools read it unchanged.
// The window's texts come first, then the numbers with units, a missing one as an empty field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "export_rows.h"
#include "provenance.h"

namespace kaldo::exports {

// Appends `field`, quoted when it holds a comma, a quotation mark, CR or LF, or starts or ends
// with a blank or tab (which readers would otherwise trim); inner quotation marks are doubled.
void AppendCsvField(std::string& out, std::string_view field);

// Appends the provenance as comment lines, each starting with "#", which pandas (comment='#')
// and astropy skip: the headline, "# name: value" for each named value, then each data file's
// description of itself.
void AppendCsvComments(std::string& out, const Provenance& provenance);

// Appends the header and every row, each record ending with `recordEnd`.
void AppendCsv(std::string& out, const std::vector<ExportRow>& rows, std::string_view recordEnd = "\r\n");

}  // namespace kaldo::exports
