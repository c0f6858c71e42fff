// The ECSV 1.0 form of an export (Enhanced Character Separated Values): the CSV's columns and rows
// after a YAML header, in "# " lines, that gives each column's datatype, unit, description and UCD
// and holds the provenance in the table's meta, so that astropy and STILTS read a described table.
#pragma once

#include <string>
#include <vector>

#include "export_rows.h"
#include "provenance.h"

namespace kaldo::exports {

// Appends the whole file: UTF-8, a line feed after every line, a missing value an empty field.
void AppendEcsv(std::string& out, const std::vector<ExportRow>& rows, const Provenance& provenance);

}  // namespace kaldo::exports
