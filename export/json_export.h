// The JSON form of an export: an array with one object per galaxy, keys in column order, one
// object per line. "error" appears only for a galaxy whose texts or values could not all be
// built; a missing value is null, and every real reads back to the same double.
#pragma once

#include <string>
#include <vector>

#include "export_rows.h"

namespace kaldo::exports {

void AppendJson(std::string& out, const std::vector<ExportRow>& rows);

}  // namespace kaldo::exports
