// The FITS export read back through CFITSIO: the CSV's columns in its order, a value and a null of
// each column type, UTF-8 texts in columns as wide as their longest value in bytes, and the units,
// UCDs and whole descriptions in the header.
#include <gtest/gtest.h>

#include <fitsio.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "export/csv_export.h"
#include "export/fits_export.h"
#include "export/number_columns.h"
#include "export/provenance.h"

namespace kaldo::exports {
namespace {

constexpr const char* kDegreeSign = "\xC2\xB0";

// The table CFITSIO reads from the bytes of an export, positioned at the binary table.
class FitsReader {
 public:
  explicit FitsReader(std::string bytes) : bytes_(std::move(bytes)) {
    memory_ = bytes_.data();
    size_ = bytes_.size();
    fits_open_memfile(&file_, "export.fits", READONLY, &memory_, &size_, 0, nullptr, &status_);
    int type = 0;
    fits_movabs_hdu(file_, 2, &type, &status_);
    if (status_ == 0 && type != BINARY_TBL) status_ = NOT_BTABLE;
  }
  FitsReader(const FitsReader&) = delete;
  FitsReader& operator=(const FitsReader&) = delete;
  ~FitsReader() {
    int status = 0;
    if (file_ != nullptr) fits_close_file(file_, &status);
  }

  int status() const { return status_; }

  std::string Key(const std::string& keyword) {
    char* value = nullptr;
    int status = 0;
    fits_read_key_longstr(file_, keyword.c_str(), &value, nullptr, &status);
    std::string text = status == 0 ? value : "<" + keyword + " missing>";
    if (value != nullptr) fits_free_memory(value, &status);
    return text;
  }

  long Rows() {
    long rows = -1;
    int status = 0;
    fits_get_num_rows(file_, &rows, &status);
    return rows;
  }

  // The values of the COMMENT cards, in order.
  std::vector<std::string> Comments() {
    int count = 0;
    int status = 0;
    fits_get_hdrspace(file_, &count, nullptr, &status);
    std::vector<std::string> comments;
    for (int k = 1; k <= count; ++k) {
      char card[FLEN_CARD];
      fits_read_record(file_, k, card, &status);
      // CFITSIO drops a card's trailing blanks, so a blank COMMENT card reads as its name alone.
      const std::string text = std::string(card) + "        ";
      if (!text.starts_with("COMMENT ")) continue;
      std::string comment = text.substr(8);
      comment.erase(comment.find_last_not_of(' ') + 1);
      comments.push_back(comment);
    }
    return comments;
  }

  std::vector<std::string> Names() {
    int count = 0;
    int status = 0;
    fits_get_num_cols(file_, &count, &status);
    std::vector<std::string> names;
    for (int c = 1; c <= count; ++c) names.push_back(Key("TTYPE" + std::to_string(c)));
    return names;
  }

  int Column(const std::string& name) {
    int column = 0;
    int status = 0;
    fits_get_colnum(file_, CASESEN, const_cast<char*>(name.c_str()), &column, &status);
    return status == 0 ? column : 0;
  }

  // The column's header card `keyword` ("TUNIT", "TFORM", ...).
  std::string ColumnKey(const std::string& keyword, const std::string& name) {
    return Key(keyword + std::to_string(Column(name)));
  }

  // A whole number, or nothing where the cell holds the column's TNULLn.
  std::optional<std::int32_t> Int(const std::string& name, long row) {
    std::int32_t value = 0;
    char isNull = 0;
    int anyNull = 0;
    int status = 0;
    fits_read_colnull(file_, TINT, Column(name), row, 1, 1, &value, &isNull, &anyNull, &status);
    EXPECT_EQ(status, 0) << name;
    if (isNull != 0) return std::nullopt;
    return value;
  }

  double Double(const std::string& name, long row) {
    double value = 0;
    int status = 0;
    fits_read_col(file_, TDOUBLE, Column(name), row, 1, 1, nullptr, &value, nullptr, &status);
    EXPECT_EQ(status, 0) << name;
    return value;
  }

  // Trailing blanks mean nothing in FITS; CFITSIO reads a blank cell as one blank.
  std::string Text(const std::string& name, long row) {
    std::vector<char> buffer(4096);
    char* pointer = buffer.data();
    int status = 0;
    fits_read_col_str(file_, Column(name), row, 1, 1, nullptr, &pointer, nullptr, &status);
    EXPECT_EQ(status, 0) << name;
    std::string text = pointer;
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

 private:
  std::string bytes_;
  void* memory_ = nullptr;
  std::size_t size_ = 0;
  fitsfile* file_ = nullptr;
  int status_ = 0;
};

std::vector<std::string> CsvHeader() {
  std::string csv;
  AppendCsv(csv, {});
  csv.erase(csv.find("\r\n"));
  std::vector<std::string> names;
  std::istringstream fields(csv);
  for (std::string name; std::getline(fields, name, ',');) names.push_back(name);
  return names;
}

std::string Fits(const std::vector<ExportRow>& rows, std::string_view tableName = "KALDO",
                 const Provenance& provenance = {}) {
  std::string out;
  AppendFits(out, rows, tableName, provenance);
  return out;
}

// A galaxy with a value in each kind of column, and one whose values are all missing.
std::vector<ExportRow> MeasuredAndMissing() {
  std::vector<ExportRow> rows(2);
  rows[0].record.number = 1;
  rows[0].record.pgcField = "PGC0000212";
  rows[0].record.texts[8] = std::string("SGL: 135.8") + kDegreeSign + " ";
  rows[0].numbers.pgcNumber = 212;
  rows[0].numbers.principalName = "NGC0224";
  rows[0].numbers.raDeg = 173.568168;
  rows[0].numbers.distanceMly = 0.1;
  rows[1].record.number = 2;
  rows[1].record.pgcField = std::string("PGC\0" "12", 6);
  rows[1].record.texts[8] = "SGL: 9";
  rows[1].missing = "BTmag missing in the data (-99.99)";
  return rows;
}

TEST(FitsExportTest, HasTheCsvColumnsInTheirOrderUnderTheTableName) {
  FitsReader fits(Fits(MeasuredAndMissing(), "KALDO_Spirals"));
  ASSERT_EQ(fits.status(), 0);
  EXPECT_EQ(fits.Key("EXTNAME"), "KALDO_Spirals");
  EXPECT_EQ(fits.Rows(), 2);
  EXPECT_EQ(fits.Names(), CsvHeader());
}

TEST(FitsExportTest, ReadsBackAValueOrANullOfEachColumnType) {
  FitsReader fits(Fits(MeasuredAndMissing()));
  ASSERT_EQ(fits.status(), 0);

  EXPECT_EQ(fits.ColumnKey("TFORM", "pgc_number"), "J");
  EXPECT_EQ(fits.Int("pgc_number", 1), 212);
  EXPECT_EQ(fits.Int("pgc_number", 2), std::nullopt);
  EXPECT_EQ(fits.Int("number", 2), 2);

  EXPECT_EQ(fits.ColumnKey("TFORM", "ra_deg"), "D");
  EXPECT_EQ(std::bit_cast<std::uint64_t>(fits.Double("ra_deg", 1)), std::bit_cast<std::uint64_t>(173.568168));
  EXPECT_TRUE(std::isnan(fits.Double("ra_deg", 2)));
  EXPECT_EQ(fits.Double("distance_mly", 1), 0.1);

  EXPECT_EQ(fits.Text("principal_name", 1), "NGC0224");
  EXPECT_EQ(fits.Text("principal_name", 2), "");
  EXPECT_EQ(fits.Text("error", 2), "BTmag missing in the data (-99.99)");
}

TEST(FitsExportTest, TextsKeepTheirUtf8BytesInColumnsAsWideAsTheLongest) {
  FitsReader fits(Fits(MeasuredAndMissing()));
  ASSERT_EQ(fits.status(), 0);
  // "SGL: 135.8° " is twelve characters and thirteen bytes; FITS drops the trailing blank.
  EXPECT_EQ(fits.ColumnKey("TFORM", "sgl"), "13A");
  EXPECT_EQ(fits.Text("sgl", 1), std::string("SGL: 135.8") + kDegreeSign);
  EXPECT_EQ(fits.Text("sgl", 2), "SGL: 9");
  EXPECT_EQ(fits.ColumnKey("TFORM", "pgc_field"), "10A");
  // A NUL would end the text there: it is written as its visible symbol.
  EXPECT_EQ(fits.Text("pgc_field", 2), "PGC\u2400" "12");
  // A column that is empty in every row still has a byte's width, as FITS requires.
  EXPECT_EQ(fits.ColumnKey("TFORM", "sgl_m87"), "1A");
}

TEST(FitsExportTest, HeaderGivesEachColumnsUnitUcdAndWholeDescription) {
  FitsReader fits(Fits(MeasuredAndMissing()));
  ASSERT_EQ(fits.status(), 0);
  for (const NumberColumn& column : kNumberColumns) {
    const std::string name(column.key);
    SCOPED_TRACE(name);
    EXPECT_EQ(fits.ColumnKey("TUCD", name), column.ucd);
    // Most descriptions are longer than one card: they must come back whole.
    EXPECT_EQ(fits.ColumnKey("TCOMM", name), column.description);
  }
  EXPECT_EQ(fits.ColumnKey("TUNIT", "ra_deg"), "deg");
  EXPECT_EQ(fits.ColumnKey("TUNIT", "vhel_kms"), "km/s");
  // FITS allows no prefix on the light year.
  EXPECT_EQ(fits.ColumnKey("TUNIT", "distance_mly"), "10**6 lyr");
  EXPECT_EQ(fits.ColumnKey("TUNIT", "size_kly"), "10**3 lyr");
  EXPECT_EQ(fits.ColumnKey("TCOMM", "sgl"), kTextColumns[8].description);
}

struct ProvenanceCase {
  const char* name;
  bool synthetic;
  std::string headline;  // the first COMMENT card
  std::string syntheticCard;
};

class FitsProvenanceTest : public ::testing::TestWithParam<ProvenanceCase> {};

TEST_P(FitsProvenanceTest, HeaderSaysWhereTheTableComesFromHeadlineFirst) {
  const ProvenanceCase& c = GetParam();
  Provenance provenance;
  provenance.program = "kaldo";
  provenance.version = "1.0.0.0";
  provenance.date = "2026-12-18T11:50:07Z";
  provenance.catalogueFolder = "/home/j\xC3\xB6rg/kaldo";
  provenance.selection = "Family: B, Stage: c";
  provenance.synthetic = c.synthetic;
  provenance.syntheticNote = "KALDO sample catalogue -- SYNTHETIC DATA, NOT THE REAL CATALOGUE";
  provenance.dataFiles = {{"data/KALDO_PGC.txt", {"First line.", "", "\tTabbed line."}}, {"data/KALDO_hl.txt", {}}};

  FitsReader fits(Fits(MeasuredAndMissing(), "KALDO", provenance));
  ASSERT_EQ(fits.status(), 0);
  const std::vector<std::string> comments = fits.Comments();
  ASSERT_FALSE(comments.empty());
  EXPECT_EQ(comments[0], c.headline);
  for (const std::string& comment : comments) EXPECT_LE(comment.size(), 72u) << comment;
  EXPECT_EQ(fits.Key("SYNTHETC"), c.syntheticCard);
  EXPECT_EQ(fits.Key("DATE"), "2026-12-18T11:50:07");
  EXPECT_EQ(fits.Key("CREATOR"), "kaldo 1.0.0.0");
  // FITS headers are ASCII: other characters are spelt as code points, not dropped.
  EXPECT_EQ(fits.Key("CATALOG"), "/home/j<U+00F6>rg/kaldo");
  EXPECT_EQ(fits.Key("SELECTN"), "Family: B, Stage: c");
  const auto described = std::find(comments.begin(), comments.end(), "data/KALDO_PGC.txt describes itself:");
  ASSERT_NE(described, comments.end());
  EXPECT_EQ(described[1], "First line.");
  EXPECT_EQ(described[2], "");
  EXPECT_EQ(described[3], "<U+0009>Tabbed line.");
  // A file that says nothing of itself is not announced.
  EXPECT_EQ(std::count(comments.begin(), comments.end(), "data/KALDO_hl.txt describes itself:"), 0);
}

// The synthetic headline is longer than a card and breaks between words.
INSTANTIATE_TEST_SUITE_P(
    Data, FitsProvenanceTest,
    ::testing::Values(ProvenanceCase{"SyntheticSample", true,
                                     "A synthetic sample of invented galaxies, not the published catalogue:", "T"},
                      ProvenanceCase{"PublishedCatalogue", false,
                                     "The KALDO catalogue of 4458 nearby galaxies with detailed morphology,", "F"}),
    [](const ::testing::TestParamInfo<ProvenanceCase>& info) { return std::string(info.param.name); });

TEST(FitsExportTest, AnEmptySelectionIsATableWithoutRows) {
  const std::string bytes = Fits({});
  EXPECT_EQ(bytes.size() % 2880, 0u);
  FitsReader fits(bytes);
  ASSERT_EQ(fits.status(), 0);
  EXPECT_EQ(fits.Rows(), 0);
  EXPECT_EQ(fits.ColumnKey("TFORM", "name"), "1A");
}

}  // namespace
}  // namespace kaldo::exports
