#include "json_export.h"

#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "number_columns.h"

namespace kaldo::exports {

namespace {

// nlohmann writes a double in the shortest form that reads back to the same double.
nlohmann::ordered_json JsonOf(const Cell& cell) {
  return std::visit(
      [](const auto& value) -> nlohmann::ordered_json {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) {
          return nullptr;
        } else {
          return value;
        }
      },
      cell);
}

// The texts are already UTF-8 from valid UTF-16, the provenance's lines from the data files may
// not be; replacing is a guard, never a silent loss of a valid character.
std::string Dumped(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AppendGalaxyArray(std::string& out, const std::vector<ExportRow>& rows) {
  out += '[';
  bool first = true;
  for (const ExportRow& row : rows) {
    const GalaxyRecord& record = row.record;
    nlohmann::ordered_json object;
    object["number"] = record.number;
    object["pgc_field"] = record.pgcField;
    for (std::size_t i = 0; i < kTextCount; ++i) object[kTextColumns[i].key] = record.texts[i];
    if (const std::string error = row.ErrorColumn(); !error.empty()) object["error"] = error;
    for (const NumberColumn& column : kNumberColumns) object[std::string(column.key)] = JsonOf(column.value(row.numbers));

    out += first ? "\n  " : ",\n  ";
    first = false;
    out += Dumped(object);
  }
  out += "\n]";
}

}  // namespace

void AppendJson(std::string& out, const std::vector<ExportRow>& rows) {
  AppendGalaxyArray(out, rows);
  out += '\n';
}

void AppendJson(std::string& out, const std::vector<ExportRow>& rows, const Provenance& provenance) {
  nlohmann::ordered_json described;
  for (const auto& [name, value] : ProvenanceItems(provenance)) described[name] = value;
  described["synthetic"] = provenance.synthetic;
  nlohmann::ordered_json& files = described["data_files"] = nlohmann::ordered_json::object();
  for (const DataFileDescription& file : provenance.dataFiles) files[file.file] = file.lines;
  out += "{\"provenance\": ";
  out += Dumped(described);
  out += ",\n\"galaxies\": ";
  AppendGalaxyArray(out, rows);
  out += "}\n";
}

}  // namespace kaldo::exports
