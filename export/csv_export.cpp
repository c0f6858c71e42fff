/*
 * Appends comment lines and table records to the caller's string, leaving what it already holds in
 * place. AppendCsv writes the column names and then the rows in the same order, looping over the
 * same column tables for both, so a column added by hand to one part needs its match in the other.
 * Texts and values pass through AppendCsvField, which decides on quoting.
 */
#include "csv_export.h"

#include "number_columns.h"

namespace kaldo::exports {

namespace {

constexpr std::string_view kRecordEnd = "\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool NeedsQuotes(std::string_view field) {
  // This test must come first, since front() and back() are undefined on an empty view; it also
  // leaves an empty field as nothing between its commas.
  if (field.empty()) return false;
  if (IsBlank(field.front()) || IsBlank(field.back())) return true;
  return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

// A comment is one line: a line break in a value would start a record.
void AppendCommentLine(std::string& out, std::string_view text) {
  out += '#';
  if (!text.empty()) out += ' ';
  for (char c : text) out += (c == '\r' || c == '\n') ? ' ' : c;
  out += kRecordEnd;
}

}  // namespace

void AppendCsvComments(std::string& out, const Provenance& provenance) {
  for (const auto& [name, value] : ProvenanceItems(provenance)) {
    AppendCommentLine(out, name == "description" ? value : name + ": " + value);
  }
  for (const DataFileDescription& file : provenance.dataFiles) {
    if (file.lines.empty()) continue;
    AppendCommentLine(out, file.file + " says:");
    // An empty line becomes a bare #, while a text line stands three blanks after it, set in under
    // its file's heading.
    for (const std::string& line : file.lines) AppendCommentLine(out, line.empty() ? "" : "  " + line);
  }
}

void AppendCsvField(std::string& out, std::string_view field) {
  if (!NeedsQuotes(field)) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    // Doubling tells an inner quotation mark from the closing one: a"b is written as "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendCsv(std::string& out, const std::vector<ExportRow>& rows, std::string_view recordEnd) {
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
  out += recordEnd;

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
    out += recordEnd;
  }
}

}  // namespace kaldo::exports
