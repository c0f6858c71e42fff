/*
 * Turns a field and a galaxy number into the file line and the words a failure quotes.
 */
#include "field_source.h"

namespace kaldo {

SourceLine LineOf(const FieldColumns& columns, std::int32_t idx) {
  const DataFile& file = kDataFiles[columns.file];
  // Galaxy numbers start at 1, so header lines plus idx is the physical line: 53 + 2236 = 2289.
  return {file.path, static_cast<long>(file.headerLines) + idx};
}

SourceLine LineOf(TableOf table, std::int32_t idx) { return LineOf(ColumnsOf(table), idx); }

std::string FieldPlace(const Catalogue& cat, TableOf table, std::int32_t idx) {
  return FieldPlace(cat, ColumnsOf(table), idx);
}

std::string FieldPlace(const Catalogue& cat, const FieldColumns& columns, std::int32_t idx) {
  std::string place = std::string(columns.name) + " of galaxy " + std::to_string(idx) + " (" + LineOf(columns, idx).Text();
  const std::int32_t rows = cat.dataRows[columns.file];
  // Added inside the still open bracket: with one row read, galaxy 2 gets "; the file holds 1 data
  // row".
  if (idx > rows) place += "; the file holds " + std::to_string(rows) + (rows == 1 ? " data row" : " data rows");
  return place + ")";
}

}  // namespace kaldo
