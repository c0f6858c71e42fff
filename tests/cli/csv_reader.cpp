/*
 * Splits CSV text into records in one pass over its bytes and throws at the first departure from
 * the strict form. Each turn of the outer loop reads one field, quoted or plain, and then the
 * comma or CRLF that must follow it.
 */
#include "csv_reader.h"

#include <stdexcept>

namespace kaldo::testing {

std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      for (++i;; ++i) {
        if (i >= text.size()) throw std::runtime_error("unterminated quoted field");
        if (text[i] == '"') {
          // A doubled quotation mark stands for one inside the field, so "a""b" in quotes yields
          // a"b; a single one closes the field.
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
          } else {
            ++i;
            break;
          }
        } else {
          field += text[i];
        }
      }
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
        if (text[i] == '"') throw std::runtime_error("quotation mark in an unquoted field");
        field += text[i++];
      }
    }
    record.push_back(std::move(field));
    field.clear();
    if (i < text.size() && text[i] == ',') {
      ++i;
    } else if (text.compare(i, 2, "\r\n") == 0) {
      i += 2;
      records.push_back(std::move(record));
      record.clear();
    } else {
      throw std::runtime_error("record not ended by CRLF at byte " + std::to_string(i));
    }
  }
  // Reached with fields left over when the text ends right after a comma.
  if (!record.empty()) throw std::runtime_error("last record not ended by CRLF");
  return records;
}

}  // namespace kaldo::testing
