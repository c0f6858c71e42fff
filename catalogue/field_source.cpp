#include "field_source.h"

namespace kaldo {

SourceLine LineOf(TableOf table, std::int32_t idx) {
  const DataFile& file = kDataFiles[ColumnsOf(table).file];
  return {file.path, static_cast<long>(file.headerLines) + idx};
}

std::string FieldPlace(const Catalogue& cat, TableOf table, std::int32_t idx) {
  const FieldColumns& columns = ColumnsOf(table);
  std::string place = std::string(columns.name) + " of galaxy " + std::to_string(idx) + " (" + LineOf(table, idx).Text();
  const std::int32_t rows = cat.dataRows[columns.file];
  if (idx > rows) place += "; the file holds " + std::to_string(rows) + (rows == 1 ? " data row" : " data rows");
  return place + ")";
}

}  // namespace kaldo
