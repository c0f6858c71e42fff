// The JSON form of an export: an array with one object per galaxy, keys in column order, one
// object per line. "error" appears only for a galaxy whose texts could not all be built.
#pragma once

#include <string>
#include <vector>

#include "galaxy_record.h"

namespace kaldo::cli {

void AppendJson(std::string& out, const std::vector<GalaxyRecord>& records);

}  // namespace kaldo::cli
