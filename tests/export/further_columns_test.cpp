// The data files' further columns in the exports: each one read from its own columns of its own
// file, null where the file writes its missing-value marker, and every missing value explained.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/field_source.h"
#include "catalogue/file_url.h"
#include "catalogue/read_data.h"
#include "export/csv_export.h"
#include "export/export_rows.h"
#include "export/galaxy_numbers.h"
#include "export/selection_values_builder.h"
#include "export/number_columns.h"
#include "support/catalogue_fixture.h"

namespace kaldo::exports {
namespace {

// A distinct value for every field: its index in the column table, so that a column read from
// a neighbour's position shows the neighbour's number.
std::string DistinctValue(std::size_t k, const FieldColumns& columns) {
  return columns.whole ? std::to_string(k) : std::to_string(k) + ".5";
}

const NumberColumn& ColumnKeyed(std::string_view key) {
  for (const NumberColumn& column : kNumberColumns) {
    if (column.key == key) return column;
  }
  throw std::invalid_argument("no export column " + std::string(key));
}

class FurtherColumnsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::GalaxyRow measured;
    testing::GalaxyRow marked;
    for (std::size_t k = 0; k < kFieldColumns.size(); ++k) {
      const FieldColumns& columns = kFieldColumns[k];
      if (columns.table == nullptr) {
        measured.further[std::string(columns.key)] = DistinctValue(k, columns);
        if (!columns.missing.empty()) marked.further[std::string(columns.key)] = std::string(columns.missing);
      }
    }
    measured.dcom = "   " + DistinctValue(ColumnIndex(&Catalogue::Dcom_ar), {});
    measured.dlum = "   " + DistinctValue(ColumnIndex(&Catalogue::Dlum_ar), {});
    measured.ddiam = "   " + DistinctValue(ColumnIndex(&Catalogue::Ddiam_ar), {});
    measured.d25 = "  1.20";
    marked.d25 = "-99.99";
    marked.btmag = "-99.99";
    marked.dcom = marked.dlum = marked.ddiam = "   -9999";
    root_ = testing::FreshFolder("further-columns");
    testing::WriteCatalogue(root_, {measured, marked});
    ReadData(cat_, root_);
    rows_ = BuildExportRows(cat_, std::nullopt);
  }

  static std::size_t ColumnIndex(TableOf table) {
    return static_cast<std::size_t>(&ColumnsOf(table) - kFieldColumns.data());
  }

  std::filesystem::path root_;
  Catalogue cat_;
  std::vector<ExportRow> rows_;
};

TEST_F(FurtherColumnsTest, EveryColumnHoldsTheValueAtItsPositionOrNullForItsMarker) {
  ASSERT_EQ(rows_.size(), kCatalogueSize);
  for (std::size_t k = 0; k < kFieldColumns.size(); ++k) {
    const FieldColumns& columns = kFieldColumns[k];
    if (columns.key.empty()) continue;
    SCOPED_TRACE(std::string(columns.key));
    const NumberColumn& column = ColumnKeyed(columns.key);
    const std::string expected = columns.key == "logd25" ? "1.2" : DistinctValue(k, columns);
    EXPECT_EQ(CellText(column.value(rows_[0].numbers)), expected);
    if (!columns.missing.empty()) {
      EXPECT_EQ(CellText(column.value(rows_[1].numbers)), "");
    } else {
      EXPECT_EQ(CellText(column.value(rows_[1].numbers)), "1");
    }
  }
  EXPECT_EQ(rows_[0].ErrorColumn(), "");
}

TEST_F(FurtherColumnsTest, TheErrorColumnExplainsEveryMarker) {
  EXPECT_EQ(rows_[1].error, "");
  EXPECT_EQ(rows_[1].ErrorColumn(),
            "logD25, D25, MB, BTmag, logd25, bt, mabs missing in the data (-99.99); "
            "e_D25, e_BT, e_bt missing in the data (-9.99); "
            "vhel, e_vhel, zhel, vLG, vCMB, zcos, DM, e_DM, Dcom, Dlum, Ddiam, v, vvir, modz missing in the data (-9999)");
  // A galaxy beyond the files' rows has no fields at all: its failure is an error, not a marker.
  EXPECT_NE(rows_[2].error, "");
}

TEST_F(FurtherColumnsTest, SizeUsesTheAngularDiameterDistanceAndPicturesAreFileAddresses) {
  const GalaxyNumbers& n = rows_[0].numbers;
  const double ddiamMpc = static_cast<double>(ColumnIndex(&Catalogue::Ddiam_ar)) + 0.5;
  ASSERT_TRUE(n.sizeKly && n.d25ArcMin);
  EXPECT_NEAR(*n.sizeKly, *n.d25ArcMin / 60.0 * 3.14159265358979 / 180.0 * 1000.0 * ddiamMpc * 3.26156, 1e-9);
  EXPECT_NE(*n.sizeKly, *n.diameterKly);
  // Built by the address writer, so that a temporary folder whose path needs escaping passes too.
  EXPECT_EQ(CellText(ColumnKeyed("picture_enhanced").value(n)), FileUrl(cat_.root / "images/PGC0000001_enh.jpg"));
  EXPECT_EQ(CellText(ColumnKeyed("picture_original").value(n)), FileUrl(cat_.root / "images/PGC0000001.jpg"));
}

TEST_F(FurtherColumnsTest, TodaysColumnsKeepTheirNamesAndOrderAndTheNewOnesFollow) {
  std::string csv;
  AppendCsv(csv, {});
  EXPECT_TRUE(csv.starts_with(
      "number,pgc_field,pgc,name,type,magnitude,ra,dec,distance,diameter,sgl,sgb,sgl_m87,error,pgc_number,"
      "principal_name,type_code,class,family,variety,stage,ra_deg,dec_deg,btmag,distance_mly,d25_arcmin,"
      "diameter_kly,sgl_deg,sgb_deg,sgl_window_deg,sgb_window_deg,size_kly,t,e_t,incl_deg,"))
      << csv;
  EXPECT_TRUE(csv.ends_with(",picture_enhanced,picture_original\r\n")) << csv;
}


// A selection's ranges must agree with the columns an export of it writes, so the values a
// selection is built from are those of the numeric columns, galaxy by galaxy, whatever the fields.
TEST(SelectionValuesTest, EqualTheExportedValuesOfEveryGalaxy) {
  std::vector<testing::GalaxyRow> rows(6);
  rows[1].btmag = "-99.99";
  rows[1].d25 = "-99.99";
  rows[2].dcom = rows[2].dlum = rows[2].ddiam = "   -9999";
  rows[3].dcom = "    0.00";
  rows[3].dlum = rows[3].ddiam = "    0.00";
  rows[4].btmag = " 1x.34";
  rows[4].d25 = "  abc ";
  rows[5].dlum = "   ?.40";
  const std::filesystem::path root = testing::FreshFolder("selection-values");
  testing::WriteCatalogue(root, rows);
  Catalogue cat;
  ReadData(cat, root);

  const SelectionValueTable table = BuildSelectionValues(cat);
  for (std::int32_t galaxy = 1; galaxy <= kCatalogueSize; ++galaxy) {
    const GalaxyNumbers numbers = BuildGalaxyNumbers(cat, galaxy);
    SCOPED_TRACE("galaxy " + std::to_string(galaxy));
    EXPECT_EQ(table[galaxy].btmag, numbers.btmag);
    EXPECT_EQ(table[galaxy].distanceMly, numbers.distanceMly);
    EXPECT_EQ(table[galaxy].diameterKly, numbers.diameterKly);
    EXPECT_EQ(table[galaxy].d25ArcMin, numbers.d25ArcMin);
  }
  // Galaxy n is rows[n - 1]: each kind of value is reached, present, marked missing and unreadable.
  EXPECT_TRUE(table[1].diameterKly);
  EXPECT_FALSE(table[2].btmag);
  EXPECT_FALSE(table[3].distanceMly);
  EXPECT_TRUE(table[4].distanceMly);
  EXPECT_FALSE(table[4].diameterKly);
  EXPECT_FALSE(table[5].btmag);
  EXPECT_FALSE(table[5].d25ArcMin);
  EXPECT_FALSE(table[6].distanceMly);
}

}  // namespace
}  // namespace kaldo::exports
