// A strict RFC 4180 reader for the tests of the CSV export: it insists on CRLF after every
// record, so a test sees exactly how a strict reader splits the export.
#pragma once

#include <string>
#include <vector>

namespace kaldo::testing {

// The records of `text`, each a list of fields; throws std::runtime_error where a strict reader
// would stop.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text);

}  // namespace kaldo::testing
