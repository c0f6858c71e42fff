/*
 * Exercises ReadData, which fills a Catalogue from three text files in the data folder below a
 * root. The tests write such files, load them and compare table entries, subset lists or the error
 * thrown. KALDO_PGC.txt is read first, then the coordinate file, then KALDO_HyperLeda.txt, and row
 * n of each fills entry n. Rows of the first file are also sorted into subset lists by single
 * characters of their type code. List totals are set only at the end, so a failed load can leave
 * entries without totals.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "catalogue/read_data.h"
#include "catalogue/text.h"
#include "support/catalogue_fixture.h"

namespace kaldo {
namespace {

using testing::FreshFolder;
using testing::GalaxyRow;
using testing::HeaderLines;
using testing::WriteCatalogue;
using testing::WriteLines;

std::u16string U(const std::string& s) { return Utf8ToUtf16(s); }

// Only the number and the type are set; the other fields keep the defaults of GalaxyRow. %07d pads
// 1 to PGC0000001, ten characters.
GalaxyRow RowOfType(int number, const std::string& type) {
  GalaxyRow row;
  char pgc[16];
  std::snprintf(pgc, sizeof pgc, "PGC%07d", number);
  row.pgc = pgc;
  row.type = type;
  return row;
}

// A full catalogue of 4458 rows whose type codes cycle through a few classes, written once.
class FullCatalogue : public ::testing::Test {
 protected:
  // Runs once for the whole class, so the folder is shared: a test that needs other content has to
  // work on a copy.
  static void SetUpTestSuite() {
    root_ = new std::filesystem::path(FreshFolder("full-catalogue"));
    std::vector<GalaxyRow> rows;
    // Row 1 gets ".E....." and row 4 wraps round to kTypes[0]. As 4458 = 4 * 1114 + 2, remainders
    // 1 and 2 occur 1115 times, 0 and 3 only 1114 times, which gives the totals expected below.
    for (int i = 1; i <= kCatalogueSize; ++i) rows.push_back(RowOfType(i, kTypes[i % 4]));
    WriteCatalogue(*root_, rows);
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*root_);
    delete root_;
  }
  static constexpr const char* kTypes[4] = {".SXS3..", ".E.....", "PLBR0*.", ".IB.9.."};
  static std::filesystem::path* root_;
};
std::filesystem::path* FullCatalogue::root_ = nullptr;

TEST_F(FullCatalogue, LoadsEveryRowAndSortsItIntoAscendingLists) {
  Catalogue cat;
  ReadData(cat, *root_);
  EXPECT_EQ(cat.PGC_ar[1], u"PGC0000001");
  EXPECT_EQ(cat.PGC_ar[4458], u"PGC0004458");
  EXPECT_EQ(cat.pName_ar[4458], u"NGC4486  ");
  EXPECT_EQ(cat.Ddiam_ar[4458], u"   54.20");
  EXPECT_EQ(cat.sGalaxyDataPath, "data/KALDO_HyperLeda.txt");

  // i % 4 == 0 is a spiral ".SXS3..": class S, family AB, variety (s), stage b.
  for (SubsetId id : {SubsetId::Class_S, SubsetId::Family_AB, SubsetId::Variety_s, SubsetId::Stage_b}) {
    const SubsetList& s = cat.subset(id);
    SCOPED_TRACE(InfoOf(id).listName);
    ASSERT_EQ(s.total, 1114);  // multiples of 4 up to 4456
    EXPECT_EQ(s.position, s.total + 1);
    // Entries hold row numbers in file order: entry 1 is row 4, entry 1114 is row 4456, and
    // position 1115 is the next free slot.
    for (std::int32_t k = 1; k <= s.total; ++k) ASSERT_EQ(s.entries[k], 4 * k);
    for (std::int32_t k = s.total + 1; k <= kCatalogueSize; ++k) ASSERT_EQ(s.entries[k], 0);
  }
  EXPECT_EQ(cat.subset(SubsetId::Class_E).total, 1115);
  EXPECT_EQ(cat.subset(SubsetId::Class_L).total, 1115);
  EXPECT_EQ(cat.subset(SubsetId::Variety_r).total, 1115);  // "PLBR0*." has variety R
  EXPECT_EQ(cat.subset(SubsetId::Stage_0a).total, 1115);
  EXPECT_EQ(cat.subset(SubsetId::Stage_m).total, 1114);
  EXPECT_EQ(cat.subset(SubsetId::Family_B).total, 1115 + 1114);  // "PLBR0*." and ".IB.9.."
  // Nobody has family A, variety (rs) or stage a: empty lists keep position 1.
  for (SubsetId id : {SubsetId::Family_A, SubsetId::Variety_rs, SubsetId::Stage_a}) {
    EXPECT_EQ(cat.subset(id).total, 0);
    EXPECT_EQ(cat.subset(id).position, 1);
  }
}

TEST_F(FullCatalogue, A4459thRowEvenEmptyStopsLoadingWithItsFileAndLine) {
  const std::filesystem::path root = FreshFolder("row-4459");
  // The copy keeps the extra line out of the folder shared by the class.
  std::filesystem::copy(*root_ / "data", root / "data");
  {
    // The temporary stream is closed at the end of the statement, so the line is in the file
    // before ReadData opens it.
    std::ofstream(root / "data/KALDO_coord_redshift.txt", std::ios::app) << "\n";  // one empty line
  }
  Catalogue cat;
  try {
    ReadData(cat, root);
    FAIL() << "no error";
  } catch (const RangeError& e) {
    EXPECT_STREQ(e.what(),
                 "Range check error: data/KALDO_coord_redshift.txt, line 4512 is data row 4459; the catalogue "
                 "holds 4458 galaxies");
    EXPECT_EQ(e.cause(), "Range check error");
    EXPECT_EQ(e.where().file, "data/KALDO_coord_redshift.txt");
    EXPECT_EQ(e.where().line, 53 + 4459);
  }
  EXPECT_EQ(cat.RA_ar[4458], u"187.705930 ") << "the rows before it were stored";
  EXPECT_EQ(cat.subset(SubsetId::Class_S).total, 0) << "totals are set only at the end";
  std::filesystem::remove_all(root);
}

// Headers are skipped by number of lines, 45 in KALDO_PGC.txt and 53 in KALDO_coord_redshift.txt,
// whatever they contain. A catalogue without rows is not an error.
TEST(ReadData, SkipsHeadersThatLookLikeDataAndLoadsNothingFromHeaderOnlyFiles) {
  const std::filesystem::path root = FreshFolder("headers-only");
  WriteCatalogue(root, {});
  Catalogue cat;
  ReadData(cat, root);
  EXPECT_TRUE(cat.PGC_ar[1].empty());
  EXPECT_TRUE(cat.RA_ar[1].empty());
  EXPECT_TRUE(cat.pName_ar[1].empty());
  for (const SubsetList& s : cat.subsets) {
    EXPECT_EQ(s.total, 0);
    EXPECT_EQ(s.position, 1);
  }
  std::filesystem::remove_all(root);
}

TEST(ReadData, FilesShorterThanTheirHeaderLoadNoRows) {
  const std::filesystem::path root = FreshFolder("short-header");
  WriteLines(root / "data/KALDO_PGC.txt", HeaderLines(10, testing::PgcLine));
  WriteLines(root / "data/KALDO_coord_redshift.txt", {});
  WriteLines(root / "data/KALDO_HyperLeda.txt", {}, "\n", false);  // an empty file
  Catalogue cat;
  ReadData(cat, root);
  EXPECT_TRUE(cat.PGC_ar[1].empty());
  std::filesystem::remove_all(root);
}

TEST(ReadData, FieldsKeepTheirBlanksAndAreCutWhereTheLineEnds) {
  const std::filesystem::path root = FreshFolder("fields");
  GalaxyRow full = RowOfType(1, ".SAS3..");
  full.btmag = "  9.5 ";
  GalaxyRow cutInD25 = RowOfType(2, ".SAS3..");
  WriteCatalogue(root, {full, cutInD25});
  // Row 2 of the first file ends inside D25 (column 55), before BTmag.
  std::vector<std::string> pgc = HeaderLines(45, testing::PgcLine);
  pgc.push_back(testing::PgcLine(full));
  // D25 starts at column 53, so 55 columns keep three of its six characters. The line still
  // reaches column 44, which the type code needs, so the row loads.
  pgc.push_back(testing::PgcLine(cutInD25).substr(0, 55));
  WriteLines(root / "data/KALDO_PGC.txt", pgc);
  Catalogue cat;
  ReadData(cat, root);
  EXPECT_EQ(cat.BTmag_ar[1], u"  9.5 ");
  EXPECT_EQ(cat.D25_ar[1], u"  1.20");
  EXPECT_EQ(cat.Dcom_ar[1], u"   54.30");
  EXPECT_EQ(cat.D25_ar[2], u"  1") << "a line ending inside a field gives the shorter entry";
  EXPECT_TRUE(cat.BTmag_ar[2].empty()) << "a line ending before a field gives an empty entry";
  std::filesystem::remove_all(root);
}

TEST(ReadData, ShorterSecondAndThirdFilesLeaveTheirEntriesEmpty) {
  const std::filesystem::path root = FreshFolder("short-second");
  WriteCatalogue(root, {RowOfType(1, ".E....."), RowOfType(2, ".E....."), RowOfType(3, ".E.....")});
  std::vector<std::string> coord = HeaderLines(53, testing::CoordLine);
  // Rows are matched by number, so this single row serves entry 1 and leaves 2 and 3 without
  // coordinates.
  coord.push_back(testing::CoordLine(GalaxyRow{}));
  WriteLines(root / "data/KALDO_coord_redshift.txt", coord);
  WriteLines(root / "data/KALDO_HyperLeda.txt", HeaderLines(45, testing::HyperLedaLine));
  Catalogue cat;
  ReadData(cat, root);
  EXPECT_EQ(cat.PGC_ar[3], u"PGC0000003");
  EXPECT_EQ(cat.RA_ar[1], u"187.705930 ");
  EXPECT_TRUE(cat.RA_ar[2].empty());
  EXPECT_TRUE(cat.pName_ar[1].empty());
  EXPECT_EQ(cat.subset(SubsetId::Class_E).total, 3);
  std::filesystem::remove_all(root);
}

// lists is the complete set for the code: subsets not named in it must stay empty.
struct ClassifyCase {
  const char* name;
  const char* type;
  std::vector<SubsetId> lists;
};

class Classification : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(Classification, PutsTheRowInExactlyTheListsItsCharactersSelect) {
  const std::filesystem::path root = FreshFolder("classify");
  WriteCatalogue(root, {RowOfType(1, GetParam().type)});
  Catalogue cat;
  ReadData(cat, root);
  for (const SubsetInfo& info : Subsets()) {
    const bool expected = std::find(GetParam().lists.begin(), GetParam().lists.end(), info.id) !=
                          GetParam().lists.end();
    EXPECT_EQ(cat.subset(info.id).total, expected ? 1 : 0) << info.listName;
    // Here the expected 1 is the number of the row, whereas the 1 above is a count.
    EXPECT_EQ(cat.subset(info.id).entries[1], expected ? 1 : 0) << info.listName;
  }
  std::filesystem::remove_all(root);
}

// The second character of the code selects the class, the third the family, the fourth the variety
// and the fifth the stage. In ".SXS3.." these are S, X, S and 3, giving Class_S, Family_AB,
// Variety_s and Stage_b. Matching is case-sensitive, so in ".eaSx.." only the capital S counts. A
// character without a list, such as R as class or + as stage, is passed over without an error.
INSTANTIATE_TEST_SUITE_P(
    TypeCodes, Classification,
    ::testing::Values(
        ClassifyCase{"SpiralBarredAbRsB", ".SXS3..",
                     {SubsetId::Class_S, SubsetId::Family_AB, SubsetId::Variety_s, SubsetId::Stage_b}},
        ClassifyCase{"RingClassIsNoClassList", ".RAT0..",
                     {SubsetId::Family_A, SubsetId::Variety_rs, SubsetId::Stage_0a}},
        ClassifyCase{"LowerCaseSelectsNothing", ".eaSx..", {SubsetId::Variety_s}},
        ClassifyCase{"BlankStageSelectsNoStage", ".LBR ..",
                     {SubsetId::Class_L, SubsetId::Family_B, SubsetId::Variety_r}},
        ClassifyCase{"PlusFamilyAndStage", "dE.++..", {SubsetId::Class_E}},
        ClassifyCase{"ExactlyFiveCharactersIsEnough", ".IB.9", {SubsetId::Class_I, SubsetId::Family_B, SubsetId::Stage_m}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadData, AFirstFileRowEndingBeforeColumn44FailsAfterTheTestsItCouldMake) {
  const std::filesystem::path root = FreshFolder("short-type");
  WriteCatalogue(root, {RowOfType(1, ".SA")});
  std::vector<std::string> pgc = HeaderLines(45, testing::PgcLine);
  // The type code starts at column 40, so 42 columns keep ".SA" and lose the variety in column 43
  // and the stage in column 44.
  pgc.push_back(testing::PgcLine(RowOfType(1, ".SA")).substr(0, 42));  // class and family only
  WriteLines(root / "data/KALDO_PGC.txt", pgc);
  Catalogue cat;
  try {
    ReadData(cat, root);
    FAIL() << "no error";
  } catch (const RangeError& e) {
    EXPECT_STREQ(e.what(), "Range check error: data/KALDO_PGC.txt, line 46 ends at column 42; its type code needs "
                           "column 44");
    EXPECT_EQ(e.where().line, 46);
  }
  EXPECT_EQ(cat.PGC_ar[1], u"PGC0000001") << "its fields were stored";
  // An entry is written as soon as its character has been tested, so class and family remain after
  // the failure at the variety.
  EXPECT_EQ(cat.subset(SubsetId::Class_S).entries[1], 1);
  EXPECT_EQ(cat.subset(SubsetId::Family_A).entries[1], 1);
  std::filesystem::remove_all(root);
}

TEST(ReadData, AnEmptyFirstFileRowFailsToo) {
  const std::filesystem::path root = FreshFolder("empty-row");
  WriteCatalogue(root, {RowOfType(1, ".E.....")});
  std::vector<std::string> pgc = HeaderLines(45, testing::PgcLine);
  pgc.push_back(testing::PgcLine(RowOfType(1, ".E.....")));
  pgc.push_back("");
  WriteLines(root / "data/KALDO_PGC.txt", pgc);
  Catalogue cat;
  try {
    ReadData(cat, root);
    FAIL() << "no error";
  } catch (const RangeError& e) {
    EXPECT_STREQ(e.what(), "Range check error: data/KALDO_PGC.txt, line 47 is empty; its type code needs column 44");
  }
  std::filesystem::remove_all(root);
}

struct LineBreakCase {
  const char* name;
  std::string eol;
  bool finalBreak;
};

class LineBreaks : public ::testing::TestWithParam<LineBreakCase> {};

// A CR LF pair must count as one break. Counted as two, the 45 skipped lines would cover only 23
// real header lines, and the rest of the header would be read as data.
TEST_P(LineBreaks, GiveTheSameRows) {
  const std::filesystem::path root = FreshFolder("eol");
  std::vector<GalaxyRow> rows{RowOfType(1, ".E....."), RowOfType(2, ".SAS3.."), RowOfType(3, ".LB.0..")};
  WriteCatalogue(root, rows);
  std::vector<std::string> pgc = HeaderLines(45, testing::PgcLine);
  for (const GalaxyRow& r : rows) pgc.push_back(testing::PgcLine(r));
  WriteLines(root / "data/KALDO_PGC.txt", pgc, GetParam().eol, GetParam().finalBreak);
  Catalogue cat;
  ReadData(cat, root);
  EXPECT_EQ(cat.PGC_ar[3], u"PGC0000003");
  EXPECT_EQ(cat.BTmag_ar[3], u" 12.34") << "no CR or LF inside a field";
  // A break after the last line starts no fourth row; an empty row there would raise RangeError.
  EXPECT_TRUE(cat.PGC_ar[4].empty());
  EXPECT_EQ(cat.subset(SubsetId::Class_L).entries[1], 3);
  std::filesystem::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LineBreaks,
                         ::testing::Values(LineBreakCase{"Lf", "\n", true}, LineBreakCase{"CrLf", "\r\n", true},
                                           LineBreakCase{"CrOnly", "\r", true},
                                           LineBreakCase{"LastLineWithoutBreak", "\n", false},
                                           LineBreakCase{"CrLfLastLineWithoutBreak", "\r\n", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadData, SkipsAByteOrderMarkAtTheStartOnlyAndCountsCharactersNotBytes) {
  const std::filesystem::path root = FreshFolder("bom");
  GalaxyRow row = RowOfType(1, ".E.....");
  // The literal is split before 12345 because a \x escape takes in the hex digits that follow it.
  // The last of the two special characters fills one column but two UTF-16 units, hence 11 units
  // for ten columns.
  row.pgc = "PGC\xE2\x80\xA2\xF0\x9F\x8C\x8C" "12345";  // a bullet and a character outside the BMP
  WriteCatalogue(root, {row});
  std::vector<std::string> pgc = HeaderLines(45, testing::PgcLine);
  pgc[0] = "\xEF\xBB\xBF" + pgc[0];
  pgc.push_back(testing::PgcLine(row));
  // Here the mark takes column 1 and pushes the row right by one. The PGC field, columns 1 to 10,
  // gets the mark and PGC000000 and loses the final 2; the type field, columns 40 to 46, begins
  // with the blank that stood in column 39.
  pgc.push_back("\xEF\xBB\xBF" + testing::PgcLine(RowOfType(2, ".E.....")));  // mid-file: a character
  WriteLines(root / "data/KALDO_PGC.txt", pgc);
  Catalogue cat;
  ReadData(cat, root);
  EXPECT_EQ(cat.PGC_ar[1], U("PGC\xE2\x80\xA2\xF0\x9F\x8C\x8C" "12345"));
  EXPECT_EQ(cat.PGC_ar[1].size(), 11u) << "ten characters, eleven UTF-16 units";
  EXPECT_EQ(cat.expType_ar[1], u".E.....") << "columns count the pair as one";
  EXPECT_EQ(cat.PGC_ar[2], u"\uFEFFPGC000000");
  EXPECT_EQ(cat.expType_ar[2], u" .E....") << "the mark shifts the row by one column";
  std::filesystem::remove_all(root);
}

TEST(ReadData, InvalidUtf8BecomesReplacementCharacters) {
  const std::filesystem::path root = FreshFolder("bad-utf8");
  GalaxyRow row = RowOfType(1, ".E.....");
  // The bytes FF and FE never occur in UTF-8, so each becomes its own U+FFFD. The split literal
  // keeps the 1 out of the escape before it.
  row.pname = "NGC\xFF\xFE" "1  ";
  WriteCatalogue(root, {row});
  Catalogue cat;
  ReadData(cat, root);
  EXPECT_EQ(cat.pName_ar[1], u"NGC\uFFFD\uFFFD1  ");
  std::filesystem::remove_all(root);
}

TEST(ReadData, AMissingFileNamesItsFullPathAndTheReason) {
  const std::filesystem::path root = FreshFolder("missing");
  WriteCatalogue(root, {RowOfType(1, ".E.....")});
  // The first file stays in place, so the failure comes at the second, when rows are already
  // stored: a failed load is not undone.
  std::filesystem::remove(root / "data/KALDO_coord_redshift.txt");
  Catalogue cat;
  try {
    ReadData(cat, root);
    FAIL() << "no error";
  } catch (const FileOpenError& e) {
    const std::string full = (root / "data/KALDO_coord_redshift.txt").lexically_normal().string();
    EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + full + "\". No such file or directory");
  }
  EXPECT_EQ(cat.PGC_ar[1], u"PGC0000001") << "the first file was loaded before";
  std::filesystem::remove_all(root);
}

TEST(ReadData, ARelativeRootIsReportedAsAnAbsolutePath) {
  Catalogue cat;
  try {
    // No folder has to be made: opening the first file already fails, which is why the path ends
    // in KALDO_PGC.txt.
    ReadData(cat, "no-such-folder");
    FAIL() << "no error";
  } catch (const FileOpenError& e) {
    EXPECT_EQ(e.path(), (std::filesystem::current_path() / "no-such-folder/data/KALDO_PGC.txt").string());
  }
}

}  // namespace
}  // namespace kaldo
