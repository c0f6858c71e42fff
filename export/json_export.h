// The JSON form of an export: an array with one object per galaxy, keys in column order, one
// object per line. "error" appears only for a galaxy whose texts or values could not all be
// built; a missing value is null, and every real reads back to the same double.
#pragma once

#include <string>
#include <vector>

#include "export_rows.h"
#include "provenance.h"

namespace kaldo::exports {

void AppendJson(std::string& out, const std::vector<ExportRow>& rows);

// The same array as the value of "galaxies" in an object whose "provenance" comes first: every
// named value of ProvenanceItems ("synthetic" a boolean) and "data_files", each file's lines.
void AppendJson(std::string& out, const std::vector<ExportRow>& rows, const Provenance& provenance);

}  // namespace kaldo::exports
