// The ECSV form: a YAML header that any YAML reader parses, describing exactly the CSV's columns
// with each one's datatype, unit, UCD and description, then the CSV's own records.
#include <gtest/gtest.h>

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export/csv_export.h"
#include "export/ecsv_export.h"
#include "export/number_columns.h"

namespace kaldo::exports {
namespace {

struct EcsvParts {
  std::vector<std::string> preamble;  // the "# " lines before the YAML
  YAML::Node header;
  std::string body;  // from the line of column names on
};

EcsvParts Split(const std::string& ecsv) {
  EcsvParts parts;
  std::string yaml;
  std::size_t start = 0;
  while (start < ecsv.size() && ecsv[start] == '#') {
    const std::size_t end = ecsv.find('\n', start);
    const std::string line = ecsv.substr(start, end - start);
    if (parts.preamble.size() < 2) {
      parts.preamble.push_back(line);
    } else {
      EXPECT_TRUE(line.starts_with("# ")) << line;
      yaml += line.substr(2) + "\n";
    }
    start = end + 1;
  }
  parts.header = YAML::Load(yaml);
  parts.body = ecsv.substr(start);
  return parts;
}

std::vector<ExportRow> Rows() {
  std::vector<ExportRow> rows(2);
  rows[0].record.number = 1;
  rows[0].record.pgcField = " PGC 1 ";
  rows[0].record.texts[8] = "SGL: 135.8\u00B0 ";
  rows[0].numbers.raDeg = 187.70593;
  rows[0].numbers.pgcNumber = 1;
  rows[1].record.number = 2;
  rows[1].error = "'x,\"y' is not a valid floating point value";
  return rows;
}

TEST(EcsvExportTest, HeaderDescribesEveryCsvColumnAndTheRecordsAreTheCsvs) {
  const std::vector<ExportRow> rows = Rows();
  std::string ecsv;
  AppendEcsv(ecsv, rows, Provenance{});
  const EcsvParts parts = Split(ecsv);
  EXPECT_EQ(parts.preamble, (std::vector<std::string>{"# %ECSV 1.0", "# ---"}));
  EXPECT_EQ(parts.header["delimiter"].as<std::string>(), ",");

  std::string csv;
  AppendCsv(csv, rows, "\n");
  EXPECT_EQ(parts.body, csv);

  // The YAML lists the columns of the CSV's header line, in its order.
  std::vector<NumberColumn> described{kNumberField, kPgcField};
  for (const TextColumn& text : kTextColumns) described.push_back(TextField(text));
  described.push_back(kErrorField);
  described.insert(described.end(), kNumberColumns.begin(), kNumberColumns.end());
  const YAML::Node columns = parts.header["datatype"];
  ASSERT_EQ(columns.size(), described.size());
  std::string names;
  for (std::size_t k = 0; k < described.size(); ++k) {
    const NumberColumn& expected = described[k];
    const YAML::Node column = columns[k];
    SCOPED_TRACE(std::string(expected.key));
    names += (k == 0 ? "" : ",") + column["name"].as<std::string>();
    EXPECT_EQ(column["name"].as<std::string>(), expected.key);
    const std::string datatype = column["datatype"].as<std::string>();
    EXPECT_EQ(datatype, expected.datatype == "int" ? "int32" : expected.datatype == "double" ? "float64" : "string");
    EXPECT_EQ(column["unit"].as<std::string>(""), expected.unit);
    EXPECT_EQ(column["description"].as<std::string>(), expected.description);
    EXPECT_EQ(column["meta"] ? column["meta"]["ucd"].as<std::string>() : "", expected.ucd);
  }
  EXPECT_EQ(names, csv.substr(0, csv.find('\n')));
}

TEST(EcsvExportTest, ProvenanceIsTheTablesMetaWhateverItsTextsHold) {
  Provenance provenance;
  provenance.program = "kaldo";
  provenance.version = "1.0";
  provenance.date = "2026-12-18T11:50:07Z";
  provenance.catalogueFolder = "/data/\"KALDO\": #1\\ \u00B0";
  provenance.selection = "Family: B, Stage: c";
  provenance.synthetic = true;
  provenance.syntheticNote = "SYNTHETIC DATA";
  provenance.dataFiles = {{"data/KALDO_PGC.txt", {"- a list? no", "", "key: value"}}};
  std::string ecsv;
  AppendEcsv(ecsv, {}, provenance);
  const YAML::Node meta = Split(ecsv).header["meta"];
  // The header is ASCII, for readers that take each byte for a character; YAML escapes the rest.
  const std::string header = ecsv.substr(0, ecsv.find("\nnumber,"));
  EXPECT_TRUE(std::all_of(header.begin(), header.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));

  EXPECT_EQ(meta["description"].as<std::string>(), ProvenanceHeadline(provenance));
  for (const auto& [name, value] : ProvenanceItems(provenance)) {
    if (name != "synthetic") {
      EXPECT_EQ(meta[name].as<std::string>(), value) << name;
    }
  }
  // A date stays a text for readers that would take it for a timestamp.
  EXPECT_EQ(meta["date"].Tag(), "!");
  EXPECT_TRUE(meta["synthetic"].as<bool>());
  EXPECT_EQ(meta["data_files"]["data/KALDO_PGC.txt"].as<std::vector<std::string>>(),
            provenance.dataFiles[0].lines);
}

}  // namespace
}  // namespace kaldo::exports
