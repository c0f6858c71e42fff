#include "csv_export.h"

#include "number_columns.h"

namespace kaldo::exports {

namespace {

constexpr std::string_view kRecordEnd = "\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool NeedsQuotes(std::string_view field) {
  if (field.empty()) return false;
  if (IsBlank(field.front()) || IsBlank(field.back())) return true;
  return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view field) {
  if (!NeedsQuotes(field)) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendCsv(std::string& out, const std::vector<ExportRow>& rows) {
  out += "number,pgc_field";
  for (const TextColumn& column : kTextColumns) {
    out += ',';
    out += column.key;
  }
  out += ",error";
  for (const NumberColumn& column : kNumberColumns) {
    out += ',';
    out += column.key;
  }
  out += kRecordEnd;

  for (const ExportRow& row : rows) {
    out += std::to_string(row.record.number);
    out += ',';
    AppendCsvField(out, row.record.pgcField);
    for (const std::string& text : row.record.texts) {
      out += ',';
      AppendCsvField(out, text);
    }
    out += ',';
    AppendCsvField(out, row.ErrorColumn());
    for (const NumberColumn& column : kNumberColumns) {
      out += ',';
      AppendCsvField(out, CellText(column.value(row.numbers)));
    }
    out += kRecordEnd;
  }
}

}  // namespace kaldo::exports
