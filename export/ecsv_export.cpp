#include "ecsv_export.h"

#include <yaml-cpp/yaml.h>

#include <string_view>

#include "csv_export.h"
#include "number_columns.h"
#include "text_columns.h"

namespace kaldo::exports {

namespace {

// ECSV's names for the VOTable datatypes the columns are described with.
std::string_view EcsvDatatype(std::string_view votableDatatype) {
  if (votableDatatype == "int") return "int32";
  if (votableDatatype == "double") return "float64";
  return "string";
}

void EmitColumn(YAML::Emitter& yaml, const NumberColumn& column) {
  yaml << YAML::Flow << YAML::BeginMap;
  yaml << YAML::Key << "name" << YAML::Value << std::string(column.key);
  if (!column.unit.empty()) yaml << YAML::Key << "unit" << YAML::Value << std::string(column.unit);
  yaml << YAML::Key << "datatype" << YAML::Value << std::string(EcsvDatatype(column.datatype));
  yaml << YAML::Key << "description" << YAML::Value << std::string(column.description);
  if (!column.ucd.empty()) {
    yaml << YAML::Key << "meta" << YAML::Value << YAML::Flow << YAML::BeginMap << YAML::Key << "ucd"
         << YAML::Value << std::string(column.ucd) << YAML::EndMap;
  }
  yaml << YAML::EndMap;
}

void EmitProvenance(YAML::Emitter& yaml, const Provenance& provenance) {
  yaml << YAML::BeginMap;
  for (const auto& [name, value] : ProvenanceItems(provenance)) {
    yaml << YAML::Key << name << YAML::Value;
    // Quoted, so that no reader takes the date for a timestamp or a version for a number.
    if (name == "synthetic") {
      yaml << provenance.synthetic;
    } else {
      yaml << YAML::DoubleQuoted << value;
    }
  }
  yaml << YAML::Key << "data_files" << YAML::Value << YAML::BeginMap;
  for (const DataFileDescription& file : provenance.dataFiles) {
    yaml << YAML::Key << file.file << YAML::Value << file.lines;
  }
  yaml << YAML::EndMap << YAML::EndMap;
}

}  // namespace

void AppendEcsv(std::string& out, const std::vector<ExportRow>& rows, const Provenance& provenance) {
  YAML::Emitter yaml;
  yaml.SetBoolFormat(YAML::TrueFalseBool);
  // The header in ASCII, its other characters as YAML escapes: some ECSV readers take each byte
  // for a character, and a folder's name should reach them unharmed. The data stay UTF-8.
  yaml.SetOutputCharset(YAML::EscapeNonAscii);
  yaml << YAML::BeginMap;
  yaml << YAML::Key << "delimiter" << YAML::Value << ",";
  // In the CSV's order: number, PGC field, the window's texts, the error, then the values.
  yaml << YAML::Key << "datatype" << YAML::Value << YAML::BeginSeq;
  EmitColumn(yaml, kNumberField);
  EmitColumn(yaml, kPgcField);
  for (const TextColumn& column : kTextColumns) EmitColumn(yaml, TextField(column));
  EmitColumn(yaml, kErrorField);
  for (const NumberColumn& column : kNumberColumns) EmitColumn(yaml, column);
  yaml << YAML::EndSeq;
  yaml << YAML::Key << "meta" << YAML::Value;
  EmitProvenance(yaml, provenance);
  yaml << YAML::EndMap;

  out += "# %ECSV 1.0\n# ---\n";
  const std::string_view header(yaml.c_str(), yaml.size());
  for (std::size_t start = 0; start < header.size();) {
    const std::size_t end = std::min(header.find('\n', start), header.size());
    out += "# ";
    out += header.substr(start, end - start);
    out += '\n';
    start = end + 1;
  }
  AppendCsv(out, rows, "\n");
}

}  // namespace kaldo::exports
