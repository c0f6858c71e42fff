// Data files written to break the loader: bytes that are not text, lines without end, rows
// without number, line breaks split by the reader's buffer. Each loads, or fails with an error
// that names the file and line or the value, and the explorer goes on where it should.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "browse/explorer.h"
#include "catalogue/file_open.h"
#include "catalogue/read_data.h"
#include "catalogue/text.h"
#include "hostile_catalogue.h"
#include "support/fake_view.h"

namespace kaldo {
namespace {

using namespace std::string_literals;
using testing::GalaxyRow;
using testing::OrdinaryRow;
using testing::FakeView;

constexpr std::size_t kMiB = 1024 * 1024;
const std::string kWide = "\xF0\x9F\x8C\x8C";  // U+1F30C: four bytes, one column, two UTF-16 units

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// One hostile value in galaxy 1; galaxy 2 is ordinary.
struct BadValueCase {
  const char* name;
  void (*spoil)(GalaxyRow&);
  std::string message;  // what the display fails with; empty when the galaxy is shown
  std::u16string typeText;  // when shown: the type label
  friend void PrintTo(const BadValueCase& c, std::ostream* os) { *os << c.name; }
};

class BadValue : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(BadValue, NamesTheValueAndTheExplorerGoesOn) {
  const BadValueCase& c = GetParam();
  GalaxyRow hostile = OrdinaryRow(1);
  c.spoil(hostile);
  const std::filesystem::path root = testing::WriteWithPictures(c.name, {hostile, OrdinaryRow(2)});
  FakeView view;
  Explorer explorer(view, root);
  explorer.ReadData();
  explorer.DisplayGalaxy(2);

  if (c.message.empty()) {
    explorer.DisplayGalaxy(1);
    EXPECT_EQ(view.label(LabelId::lb_RevType), c.typeText);
  } else {
    try {
      explorer.DisplayGalaxy(1);
      ADD_FAILURE() << "shown without an error";
    } catch (const KaldoError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(view.label(LabelId::lb_PGCname), u"PGC 002") << "no label changes before the failure";
  }
  view.loadsTried.clear();
  EXPECT_NO_THROW(explorer.DisplayGalaxy(2));
  EXPECT_EQ(view.loadsTried.size(), 1u);
  std::filesystem::remove_all(root);
}

// The messages are the conversion and range errors' own, with the field as loaded (left-trimmed,
// as the number routines read it), then the galaxy, field and line. A NUL is written as U+2400 so
// that it cannot cut the text.
const std::string kCoordLine = "(data/KALDO_coord_redshift.txt, line 54)";
INSTANTIATE_TEST_SUITE_P(
    Fields, BadValue,
    ::testing::Values(
        BadValueCase{"InvalidUtf8InRa", [](GalaxyRow& r) { r.ra = "18\xFF" "7.705930"; },
                     "'18\xEF\xBF\xBD" "7.705930' is not a valid floating point value: RA of galaxy 1 " + kCoordLine, {}},
        BadValueCase{"NulInRa", [](GalaxyRow& r) { r.ra = "187.7\0" "05930"s; },
                     "'187.7\xE2\x90\x80" "05930' is not a valid floating point value: RA of galaxy 1 " + kCoordLine, {}},
        BadValueCase{"ByteOrderMarkInsideDec", [](GalaxyRow& r) { r.dec = " 12.\xEF\xBB\xBF" "391123"; },
                     "'12.\xEF\xBB\xBF" "391123' is not a valid floating point value: Dec of galaxy 1 " + kCoordLine, {}},
        BadValueCase{"NulInFirstDistance", [](GalaxyRow& r) { r.dcom = "  54\0" ".30"s; },
                     "'54\xE2\x90\x80.30' is not a valid floating point value: comoving distance of galaxy 1 " + kCoordLine, {}},
        BadValueCase{"PrincipalNameOfNulsOnly", [](GalaxyRow& r) { r.pname = std::string(9, '\0'); },
                     "Range check error: principal name of galaxy 1 (data/KALDO_HyperLeda.txt, line 46)", {}},
        BadValueCase{"InvalidUtf8InTypeCodeIsNoFamily", [](GalaxyRow& r) { r.type = ".S\xFF" "S3.."; }, "",
                     u"S(s)b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LongLine, TenMegabytesAfterTheFieldsLeaveThemIntact) {
  const std::filesystem::path root = testing::WriteWithPictures("ten-megabyte-row", {OrdinaryRow(1), OrdinaryRow(2)});
  std::vector<std::string> lines = testing::HeaderLines(45, testing::PgcLine);
  lines.push_back(testing::PgcLine(OrdinaryRow(1)) + std::string(10 * kMiB, 'x'));
  lines.push_back(testing::PgcLine(OrdinaryRow(2)));
  testing::WriteLines(root / kPgcFile, lines);
  FakeView view;
  Explorer explorer(view, root);
  explorer.ReadData();
  EXPECT_EQ(explorer.catalogue().PGC_ar[1], u"PGC0000001");
  EXPECT_EQ(explorer.catalogue().BTmag_ar[1], u" 12.34");
  EXPECT_EQ(explorer.catalogue().PGC_ar[2], u"PGC0000002") << "the next row starts after the long one";
  EXPECT_NO_THROW(explorer.DisplayGalaxy(1));
  std::filesystem::remove_all(root);
}

// Only the first bytes of a long row are kept; the last field must still come out whole when
// every column before it takes four bytes and the cut falls inside a character.
TEST(LongLine, FourByteCharactersUpToTheLastColumnAreReadWhole) {
  const std::filesystem::path root = testing::WriteWithPictures("wide-row", {OrdinaryRow(1)});
  std::vector<std::string> lines = testing::HeaderLines(53, testing::CoordLine);
  // Column 1 takes three bytes so that the cut at a multiple of four splits a character.
  lines.push_back("\xE2\x82\xAC" + Repeat(kWide, 181) + "   54.20" + Repeat(kWide, 10 * kMiB / 4));
  testing::WriteLines(root / kCoordFile, lines);
  Catalogue cat;
  ReadData(cat, root);
  EXPECT_EQ(cat.Ddiam_ar[1], u"   54.20");
  EXPECT_EQ(cat.Dcom_ar[1], Utf8ToUtf16(Repeat(kWide, 8)));
  EXPECT_EQ(cat.RA_ar[1], Utf8ToUtf16(Repeat(kWide, 11)));
  std::filesystem::remove_all(root);
}

// A 256 MiB line without a break (a sparse file of NULs) is read through, not held.
TEST(LongLine, ALineWithoutEndCostsNoMemory) {
  const std::filesystem::path root = testing::WriteWithPictures("endless-row", {OrdinaryRow(1)});
  testing::WriteLines(root / kHyperLedaFile, testing::HeaderLines(45, testing::HyperLedaLine));
  const std::filesystem::path third = root / kHyperLedaFile;
  std::filesystem::resize_file(third, std::filesystem::file_size(third) + 256 * kMiB);
  const long long before = testing::PeakMemoryBytes();
  Catalogue cat;
  ReadData(cat, root);
  EXPECT_LT(testing::PeakMemoryBytes() - before, static_cast<long long>(32 * kMiB));
  EXPECT_EQ(cat.pName_ar[1], std::u16string(9, u'\0'));
  std::filesystem::remove_all(root);
}

// 100 000 rows in one file: loading stops at the 4459th with the file and its physical line.
struct TooManyRowsCase {
  const char* name;
  const char* file;
  int headerLines;
  std::string row;  // each of the 100 000 rows, break included
  friend void PrintTo(const TooManyRowsCase& c, std::ostream* os) { *os << c.name; }
};

class TooManyRows : public ::testing::TestWithParam<TooManyRowsCase> {};

TEST_P(TooManyRows, StopAtThe4459thWithFileAndLine) {
  const TooManyRowsCase& c = GetParam();
  const std::filesystem::path root = testing::WriteWithPictures(c.name, {OrdinaryRow(1)});
  std::string bytes = Repeat("header\n", static_cast<std::size_t>(c.headerLines));
  bytes += Repeat(c.row, 100000);
  WriteBytes(root / c.file, bytes);
  Catalogue cat;
  try {
    ReadData(cat, root);
    FAIL() << "loaded";
  } catch (const RangeError& e) {
    EXPECT_EQ(e.what(), "Range check error: " + std::string(c.file) + ", line " +
                            std::to_string(c.headerLines + 4459) + " is data row 4459; the catalogue holds 4458 galaxies");
  }
  std::filesystem::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TooManyRows,
    ::testing::Values(TooManyRowsCase{"FirstFileOfFullRows", kPgcFile, 45, testing::PgcLine(OrdinaryRow(7)) + "\n"},
                      TooManyRowsCase{"SecondFileOfCarriageReturns", kCoordFile, 53, "\r"},
                      TooManyRowsCase{"ThirdFileOfEmptyLines", kHyperLedaFile, 45, "\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A CR LF pair whose CR is the last byte of one 4096-byte read and whose LF starts the next is
// one line break: a second one would add an empty row (a range error in the first file).
struct SplitBreakCase {
  const char* name;
  bool inHeader;           // the split break ends a header line, else the first data row
  std::size_t crOffset;    // byte offset of the CR in the file
  friend void PrintTo(const SplitBreakCase& c, std::ostream* os) { *os << c.name; }
};

class SplitLineBreak : public ::testing::TestWithParam<SplitBreakCase> {};

TEST_P(SplitLineBreak, IsOneBreak) {
  const SplitBreakCase& c = GetParam();
  const std::filesystem::path root = testing::WriteWithPictures(c.name, {OrdinaryRow(1), OrdinaryRow(2)});
  // Header line 1 (padded), 44 more header lines, then the two rows; every break is CR LF.
  const std::string row1 = testing::PgcLine(OrdinaryRow(1));
  const std::size_t pad = c.inHeader ? c.crOffset : c.crOffset - (2 + 44 * 3 + row1.size());
  std::string bytes = std::string(pad, 'h') + "\r\n" + Repeat("h\r\n", 44);
  bytes += row1 + "\r\n" + testing::PgcLine(OrdinaryRow(2)) + "\r\n";
  ASSERT_EQ(bytes.substr(c.crOffset, 2), "\r\n");
  WriteBytes(root / kPgcFile, bytes);
  Catalogue cat;
  ReadData(cat, root);
  EXPECT_EQ(cat.PGC_ar[1], u"PGC0000001");
  EXPECT_EQ(cat.PGC_ar[2], u"PGC0000002");
  EXPECT_TRUE(cat.PGC_ar[3].empty());
  std::filesystem::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    AroundTheBuffer, SplitLineBreak,
    ::testing::Values(SplitBreakCase{"HeaderBreakBeforeTheBoundary", true, 4094},
                      SplitBreakCase{"HeaderBreakAcrossTheBoundary", true, 4095},
                      SplitBreakCase{"HeaderBreakAfterTheBoundary", true, 4096},
                      SplitBreakCase{"RowBreakBeforeTheBoundary", false, 4094},
                      SplitBreakCase{"RowBreakAcrossTheBoundary", false, 4095},
                      SplitBreakCase{"RowBreakAfterTheBoundary", false, 4096}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kaldo
