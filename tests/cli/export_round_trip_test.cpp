// The sample catalogue's exports read back: the CSV and JSON values and texts equal the VOTable's,
// number for number and byte for byte, and the positions equal the data file's own fields. The folder is made once by
// make_export_sample.sh (the ctest fixture export_sample) and named by KALDO_EXPORT_SAMPLE.
#include <algorithm>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "export_reader.h"

namespace kaldo::testing {
namespace {

namespace fs = std::filesystem;

// The columns whose cells are numbers; the others compare as text.
// Every column but the texts: those before size_kly and the two picture addresses.
const std::set<std::string> kNumericKeys = [] {
  std::set<std::string> keys{"number", "pgc_number", "ra_deg",  "dec_deg",        "btmag",         "distance_mly",
                             "d25_arcmin", "diameter_kly", "sgl_deg", "sgb_deg", "sgl_window_deg", "sgb_window_deg"};
  for (auto key = std::find(kNumberKeys.begin(), kNumberKeys.end(), "size_kly"); key != kNumberKeys.end(); ++key) {
    if (!key->starts_with("picture_")) keys.insert(*key);
  }
  return keys;
}();

fs::path SampleFolder() {
  const char* folder = std::getenv("KALDO_EXPORT_SAMPLE");
  if (folder == nullptr) throw std::runtime_error("KALDO_EXPORT_SAMPLE is not set: run this test through ctest");
  return folder;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ExportTable ReadSampleExport(const std::string& format) {
  return ReadExport(format, ReadFile(SampleFolder() / ("kaldo." + format)));
}

// strtod gives the double nearest to the text, which is what every reader of these files gets.
double Value(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) throw std::runtime_error("not a number: " + text);
  return value;
}

// The right ascension and declination fields of every row of the coordinate file, as stored.
std::vector<std::pair<std::string, std::string>> PositionFields() {
  std::ifstream in(SampleFolder() / "catalogue/data/KALDO_coord_redshift.txt");
  std::vector<std::pair<std::string, std::string>> fields;
  std::string line;
  for (int header = 0; header < 53; ++header) std::getline(in, line);
  while (std::getline(in, line)) fields.emplace_back(line.substr(11, 11), line.substr(23, 11));
  return fields;
}

TEST(SampleExportRoundTrip, CsvAndJsonValuesEqualTheVOTablesAndPositionsEqualTheDataFile) {
  const ExportTable votable = ReadSampleExport("votable");
  const ExportTable csv = ReadSampleExport("csv");
  const ExportTable json = ReadSampleExport("json");
  std::vector<std::string> fields{"number"};
  fields.insert(fields.end(), kNumberKeys.begin(), kNumberKeys.end());
  fields.push_back("error");
  for (const char* key : {"pgc", "name", "type", "magnitude", "ra", "dec", "distance", "diameter", "sgl",
                                 "sgb", "sgl_m87"}) {
    fields.push_back(key);
  }
  ASSERT_EQ(votable.fields, fields);
  ASSERT_EQ(votable.rows.size(), static_cast<std::size_t>(kCatalogueSize));
  ASSERT_EQ(csv.rows.size(), votable.rows.size());
  ASSERT_EQ(json.rows.size(), votable.rows.size());
  const auto positions = PositionFields();
  ASSERT_EQ(positions.size(), votable.rows.size());

  std::size_t compared = 0;
  for (std::size_t i = 0; i < votable.rows.size(); ++i) {
    SCOPED_TRACE("galaxy " + std::to_string(i + 1));
    const ExportRowCells& reference = votable.rows[i];
    // The sample's files leave some values out; nothing fails.
    if (reference.at("error")) {
      EXPECT_NE(reference.at("error")->find("missing in the data ("), std::string::npos);
    }
    for (const std::string& key : fields) {
      const std::optional<std::string>& expected = reference.at(key);
      for (const ExportTable* other : {&csv, &json}) {
        const auto cell = other->rows[i].find(key);
        const std::optional<std::string> actual = cell == other->rows[i].end() ? std::nullopt : cell->second;
        if (kNumericKeys.count(key) == 0) {
          EXPECT_EQ(actual.value_or(""), expected.value_or("")) << key;
        } else if (!expected || !actual) {
          EXPECT_EQ(actual.has_value(), expected.has_value()) << key;
        } else {
          EXPECT_EQ(Value(*actual), Value(*expected)) << key << ": " << *actual << " and " << *expected;
          ++compared;
        }
      }
    }
    EXPECT_EQ(Value(reference.at("ra_deg").value_or("")), Value(positions[i].first)) << positions[i].first;
    EXPECT_EQ(Value(reference.at("dec_deg").value_or("")), Value(positions[i].second)) << positions[i].second;
  }
  // Most values are present in the sample, so the loop above compared numbers, not gaps.
  EXPECT_GT(compared, 2 * 11 * static_cast<std::size_t>(kCatalogueSize));
}

}  // namespace
}  // namespace kaldo::testing
