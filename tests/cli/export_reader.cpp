/*
 * Turns the text of an export into an ExportTable, choosing one of three readers by the format
 * name and throwing for a name it has no reader for. The readers key the cells of a row by field
 * name, so a caller looks up the same key whatever the format was. An empty CSV or VOTable cell
 * becomes a missing value through one shared helper, while JSON uses null for that and keeps an
 * empty string as a value.
 */
#include "export_reader.h"

#include <pugixml.hpp>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "csv_reader.h"

namespace kaldo::testing {

namespace {

std::optional<std::string> Present(std::string text) {
  if (text.empty()) return std::nullopt;
  return text;
}

ExportTable ReadCsv(const std::string& text) {
  const std::vector<std::vector<std::string>> records = ParseCsv(text);
  if (records.empty()) throw std::runtime_error("CSV without a header");
  ExportTable table;
  table.fields = records[0];
  // Record 0 is the header, so r is also the number of the data row named in the message.
  for (std::size_t r = 1; r < records.size(); ++r) {
    if (records[r].size() != table.fields.size()) {
      throw std::runtime_error("CSV record " + std::to_string(r) + " has another number of fields");
    }
    ExportRowCells row;
    for (std::size_t k = 0; k < records[r].size(); ++k) row[table.fields[k]] = Present(records[r][k]);
    table.rows.push_back(std::move(row));
  }
  return table;
}

ExportTable ReadJson(const std::string& text) {
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
  ExportTable table;
  for (const nlohmann::ordered_json& object : doc) {
    ExportRowCells row;
    for (const auto& item : object.items()) {
      // No row is stored yet while the first object is read, so the fields come from that object
      // alone. A key that first appears later is in its row but not in the fields.
      if (table.rows.empty()) table.fields.push_back(item.key());
      if (item.value().is_null()) {
        row[item.key()] = std::nullopt;
      } else if (item.value().is_string()) {
        row[item.key()] = item.value().get<std::string>();
      } else {
        // A number 212 becomes the text "212", which compares directly with a CSV cell. Strings
        // are handled above because dump() would put quotation marks around them.
        row[item.key()] = item.value().dump();
      }
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

ExportTable ReadVoTable(const std::string& text) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) throw std::runtime_error(std::string("VOTable does not parse: ") + parsed.description());
  const pugi::xml_node table = doc.child("VOTABLE").child("RESOURCE").child("TABLE");
  ExportTable result;
  result.name = table.attribute("name").value();
  for (const pugi::xml_node field : table.children("FIELD")) {
    result.fields.emplace_back(field.attribute("name").value());
    if (const pugi::xml_attribute unit = field.attribute("unit")) result.units[result.fields.back()] = unit.value();
  }
  for (const pugi::xml_node tr : table.child("DATA").child("TABLEDATA").children("TR")) {
    ExportRowCells row;
    std::size_t k = 0;
    for (const pugi::xml_node td : tr.children("TD")) {
      // Checked before fields[k] is read, which would otherwise run past the end; the check after
      // the loop catches short rows.
      if (k >= result.fields.size()) throw std::runtime_error("VOTable row with more cells than fields");
      row[result.fields[k]] = Present(td.text().get());
      ++k;
    }
    if (k != result.fields.size()) throw std::runtime_error("VOTable row with fewer cells than fields");
    result.rows.push_back(std::move(row));
  }
  return result;
}

}  // namespace

ExportTable ReadExport(const std::string& format, const std::string& text) {
  if (format == "csv") return ReadCsv(text);
  if (format == "json") return ReadJson(text);
  if (format == "votable") return ReadVoTable(text);
  throw std::runtime_error("no reader for " + format);
}

}  // namespace kaldo::testing
