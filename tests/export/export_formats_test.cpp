// The pieces of an export: CSV field quoting, which texts a galaxy keeps when its build fails
// part-way (the texts built before the failure, nothing after it), the values read from single
// fields, reals that read back to the same double, and VOTable text that stays well-formed XML.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/catalogue.h"
#include "catalogue/errors.h"
#include "export/csv_export.h"
#include "export/galaxy_numbers.h"
#include "export/galaxy_record.h"
#include "export/json_export.h"
#include "export/number_columns.h"
#include "export/votable_export.h"

namespace kaldo::exports {
namespace {

// One field and the exact characters expected for it, quotes included. The name becomes the suffix
// of the generated test, so it must be unique and hold only letters, digits or underscores.
struct CsvFieldCase {
  const char* name;
  std::string field;
  std::string written;
};

class CsvFieldTest : public ::testing::TestWithParam<CsvFieldCase> {};

// AppendCsvField adds to the end of its string, so starting from an empty one makes the comparison
// cover the whole written field, including any stray character before or after it.
TEST_P(CsvFieldTest, QuotesOnlyWhatReadersWouldMisread) {
  std::string out;
  AppendCsvField(out, GetParam().field);
  EXPECT_EQ(out, GetParam().written);
}

// A comma, a quote, a line break, or a blank or tab at either end calls for quotes; inner blanks,
// apostrophes and non-ASCII characters don't. Quotes inside are doubled, so a field of one quote
// is written as four: the opening one, the doubled one and the closing one.
INSTANTIATE_TEST_SUITE_P(
    Rfc4180, CsvFieldTest,
    ::testing::Values(
        CsvFieldCase{"Plain", "PGC 212", "PGC 212"},
        CsvFieldCase{"Empty", "", ""},
        CsvFieldCase{"DegreeSignNeedsNoQuotes", "Dec: 12\u00B0 23'", "Dec: 12\u00B0 23'"},
        CsvFieldCase{"Comma", "a,b", "\"a,b\""},
        CsvFieldCase{"QuoteIsDoubled", "Dec: 12\u00B0 23' 28\"", "\"Dec: 12\u00B0 23' 28\"\"\""},
        CsvFieldCase{"OnlyAQuote", "\"", "\"\"\"\""},
        CsvFieldCase{"LineFeed", "a\nb", "\"a\nb\""},
        CsvFieldCase{"CarriageReturn", "a\rb", "\"a\rb\""},
        CsvFieldCase{"LeadingBlank", " 12.34", "\" 12.34\""},
        CsvFieldCase{"TrailingBlanks", "NGC 224  ", "\"NGC 224  \""},
        CsvFieldCase{"TrailingTab", "x\t", "\"x\t\""},
        CsvFieldCase{"InnerBlanksOnly", "SGL is 0.358 left", "SGL is 0.358 left"}),
    [](const ::testing::TestParamInfo<CsvFieldCase>& info) { return std::string(info.param.name); });

// A galaxy whose fields give the worked example texts (magnitude " 12.34", RA "187.705930",
// Dec " 12.391123", distances 54.30/54.40/54.20 Mpc, log diameter 1.20).
void SetGoodGalaxy(Catalogue& cat, std::int32_t i) {
  // The widths and padding matter: the type code below has seven characters, and the six-character
  // one in the partial-build cases is a range error.
  cat.PGC_ar[i] = FieldText(u"PGC0000212");
  cat.pName_ar[i] = FieldText(u"NGC0224  ");
  cat.expType_ar[i] = FieldText(u".SAS3..");
  cat.BTmag_ar[i] = FieldText(u" 12.34");
  cat.RA_ar[i] = FieldText(u"187.705930");
  cat.DEC_ar[i] = FieldText(u" 12.391123");
  cat.Dcom_ar[i] = FieldText(u"   54.30");
  cat.Dlum_ar[i] = FieldText(u"   54.40");
  cat.Ddiam_ar[i] = FieldText(u"   54.20");
  // The field is the logarithm of the diameter in tenths of an arc minute: 10^1.20 = 15.85, which
  // is shown as 1.585 arc min.
  cat.D25_ar[i] = FieldText(u"  1.20");
}

// The pointer to member lets one test body spoil whichever field table a case names. As the texts
// are built in column order, textsBuilt is also the index of the first text that must be empty.
struct PartialBuildCase {
  const char* name;
  TextTable Catalogue::*table;  // the field that is spoilt
  std::u16string badField;
  std::size_t textsBuilt;  // texts finished before the failure, in column order
  std::string error;       // as the export gives it
  std::string field;       // as the window's message names it
};

class PartialBuildTest : public ::testing::TestWithParam<PartialBuildCase> {};

// Galaxies 1 and 2 start with identical fields and only the second is spoilt, so the first record
// supplies the expected texts and no case has to spell them out.
TEST_P(PartialBuildTest, KeepsTheTextsBuiltBeforeTheFailure) {
  const PartialBuildCase& c = GetParam();
  Catalogue cat;
  SetGoodGalaxy(cat, 1);
  SetGoodGalaxy(cat, 2);
  (cat.*c.table)[2] = FieldText(c.badField);

  const GalaxyRecord good = BuildGalaxyRecord(cat, 1);
  const GalaxyRecord spoilt = BuildGalaxyRecord(cat, 2);

  // The good record is the yardstick for the loop below, so the test stops here if it did not
  // build.
  ASSERT_TRUE(good.ok()) << good.error;
  EXPECT_EQ(spoilt.number, 2);
  // The PGC field is kept beside the texts and must survive a failure in another field.
  EXPECT_EQ(spoilt.pgcField, "PGC0000212");
  EXPECT_EQ(spoilt.errorCause, c.error);
  // Calling rfind with position 0 can only match at the start, so this is a prefix test. For the
  // short type code the message must begin "Range check error: type code of galaxy 2 (data/"; what
  // follows is left open.
  EXPECT_EQ(spoilt.error.rfind(c.error + ": " + c.field + " of galaxy 2 (data/", 0), 0u) << spoilt.error;
  for (std::size_t i = 0; i < kTextCount; ++i) {
    SCOPED_TRACE(kTextColumns[i].key);
    // With textsBuilt 4, as for the bad RA, texts 0 to 3 must equal the good ones and texts 4 to
    // 10 must be empty.
    EXPECT_EQ(spoilt.texts[i], i < c.textsBuilt ? good.texts[i] : "");
  }
}

// The build order is pgc, name, type, magnitude, ra, dec, distance, diameter, then the three
// supergalactic texts, which read the same RA and Dec fields and so never fail on their own.
INSTANTIATE_TEST_SUITE_P(
    BuildOrder, PartialBuildTest,
    ::testing::Values(
        PartialBuildCase{"BlankNameStopsAfterPgc", &Catalogue::pName_ar, u"         ", 1, "Range check error",
                         "principal name"},
        PartialBuildCase{"SixCharacterTypeStopsAfterName", &Catalogue::expType_ar, u".SAS3.", 2,
                         "Range check error", "type code"},
        PartialBuildCase{"BadRaStopsAfterMagnitude", &Catalogue::RA_ar, u"12h30m", 4,
                         "'12h30m' is not a valid floating point value", "RA"},
        PartialBuildCase{"BadDecStopsAfterRa", &Catalogue::DEC_ar, u"north", 5,
                         "'north' is not a valid floating point value", "Dec"},
        PartialBuildCase{"BadDistanceStopsAfterDec", &Catalogue::Dlum_ar, u"far", 6,
                         "'far' is not a valid floating point value", "luminosity distance"},
        PartialBuildCase{"BadDiameterStopsAfterDistance", &Catalogue::D25_ar, u"wide", 7,
                         "'wide' is not a valid floating point value", "diameter"}),
    [](const ::testing::TestParamInfo<PartialBuildCase>& info) { return std::string(info.param.name); });

TEST(GalaxyRecordTest, BuiltTextsMayBeEmpty) {
  // An unknown distance gives an empty distance text that still counts as built.
  Catalogue cat;
  SetGoodGalaxy(cat, 1);
  // Only the comoving distance is marked unknown. The other two distances stay valid, yet the
  // whole distance text is empty.
  cat.Dcom_ar[1] = FieldText(u"   -9999");
  const GalaxyRecord record = BuildGalaxyRecord(cat, 1);
  EXPECT_TRUE(record.ok());
  EXPECT_EQ(record.texts[6], "");
  EXPECT_EQ(record.texts[7], "Diameter: 1.585 arc min");
  // This is the last text in build order, so finding it filled shows that the build ran on to its
  // end after the empty distance.
  EXPECT_EQ(record.texts[10],
            "SGL is 0.358\u00B0 left of approximate Virgo Cluster center, along supergalactic equator");
}

// Galaxy numbers start at 1. A number out of range throws, whereas an unreadable field is reported
// in the record's own error, so callers have two kinds of failure to handle.
TEST(GalaxyRecordTest, NumberOutsideTheCatalogueIsARangeError) {
  const Catalogue cat;
  EXPECT_THROW(BuildGalaxyRecord(cat, 0), RangeError);
  EXPECT_THROW(BuildGalaxyRecord(cat, kCatalogueSize + 1), RangeError);
}

// Finds the column by key, takes its value from the numbers and formats it with CellText, so the
// tests go through the same column table as the exports.
std::string CellOf(const GalaxyNumbers& numbers, std::string_view key) {
  for (const NumberColumn& column : kNumberColumns) {
    if (column.key == key) return CellText(column.value(numbers));
  }
  // A missing value also gives an empty cell, so returning one for an unknown key would let a
  // mistyped key pass as a missing value.
  throw std::invalid_argument("no column " + std::string(key));
}

struct FieldValueCase {
  const char* name;
  TextTable Catalogue::*table;
  std::u16string field;
  std::string key;
  std::string cell;                  // as CSV writes it
  std::vector<std::string> errors;   // why values are missing
};

class FieldValueTest : public ::testing::TestWithParam<FieldValueCase> {};

// The other fields are good, so each expected error stems from the one replaced field. The error
// list is compared whole: an extra, absent or reordered message fails.
TEST_P(FieldValueTest, ReadsTheValueOrSaysWhyItIsMissing) {
  const FieldValueCase& c = GetParam();
  Catalogue cat;
  SetGoodGalaxy(cat, 1);
  (cat.*c.table)[1] = FieldText(c.field);
  const GalaxyNumbers numbers = BuildGalaxyNumbers(cat, 1);
  EXPECT_EQ(CellOf(numbers, c.key), c.cell);
  EXPECT_EQ(numbers.errors, c.errors);
}

// Messages quote the field without its outer blanks. One bad field can cost several values: a log
// diameter of 400 means 10^400 tenths of an arc minute, far above the largest double of about
// 1.8e308, and the two sizes derived from it are lost too.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldValueTest,
    ::testing::Values(
        FieldValueCase{"PgcWithTrailingBlanks", &Catalogue::PGC_ar, u"PGC77     ", "pgc_number", "77", {}},
        FieldValueCase{"PgcWithoutDigits", &Catalogue::PGC_ar, u"PGC       ", "pgc_number", "",
                       {"'PGC' holds no PGC number"}},
        FieldValueCase{"PgcTooLargeForAnInteger", &Catalogue::PGC_ar, u"PGC99999999999", "pgc_number", "",
                       {"'PGC99999999999' holds no PGC number"}},
        // Rounded to a long double first, this text would land on a midpoint between two doubles
        // and then round to the farther one.
        FieldValueCase{"RaNearestDoubleNotTwiceRounded", &Catalogue::RA_ar, u"173.568168", "ra_deg",
                       "173.568168", {}},
        FieldValueCase{"DecWithSignAndTrailingBlank", &Catalogue::DEC_ar, u"+12.391123 ", "dec_deg", "12.391123", {}},
        FieldValueCase{"MagnitudeThatIsNoNumber", &Catalogue::BTmag_ar, u" 12,34", "btmag", "",
                       {"'12,34' is not a valid floating point value"}},
        FieldValueCase{"DiameterBeyondADouble", &Catalogue::D25_ar, u"   400", "d25_arcmin", "",
                       {"d25_arcmin is beyond the range of a double", "diameter_kly is beyond the range of a double",
                        "size_kly is beyond the range of a double"}},
        FieldValueCase{"PrincipalNameTrimmed", &Catalogue::pName_ar, u"  NGC0224  ", "principal_name", "NGC0224", {}}),
    [](const ::testing::TestParamInfo<FieldValueCase>& info) { return std::string(info.param.name); });

struct DoubleCase {
  const char* name;
  double value;
};

class RoundTripTest : public ::testing::TestWithParam<DoubleCase> {};

// Compared bit for bit, so that even the sign of a zero must survive.
TEST_P(RoundTripTest, EveryFormatReadsBackTheSameDouble) {
  const double value = GetParam().value;
  std::vector<ExportRow> rows(1);
  rows[0].numbers.raDeg = value;

  std::string json;
  AppendJson(json, rows);
  // The JSON is an array with one object per row, hence the index 0 for the only row.
  const double fromJson = nlohmann::json::parse(json)[0]["ra_deg"].get<double>();
  EXPECT_EQ(std::bit_cast<std::uint64_t>(fromJson), std::bit_cast<std::uint64_t>(value)) << json;

  const std::string text = CellText(value);  // CSV and VOTable
  const double fromText = std::strtod(text.c_str(), nullptr);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(fromText), std::bit_cast<std::uint64_t>(value)) << text;
}

// Each value catches a different shortcut. Fifteen significant digits would turn
// 0.9999999999999999 into 1, and the largest double rounded up in its last digits would overflow.
// Negative zero needs a fraction or exponent in the JSON, since the parser reads a bare -0 as an
// integer and drops the sign.
INSTANTIATE_TEST_SUITE_P(
    Doubles, RoundTripTest,
    ::testing::Values(DoubleCase{"Tenth", 0.1}, DoubleCase{"Third", 1.0 / 3.0},
                      DoubleCase{"JustBelowOne", 0.9999999999999999}, DoubleCase{"NearestToAField", 173.568168},
                      DoubleCase{"SmallestDenormal", 4.9406564584124654e-324},
                      DoubleCase{"Largest", 1.7976931348623157e308}, DoubleCase{"NegativeZero", -0.0},
                      DoubleCase{"Whole", 212.0}),
    [](const ::testing::TestParamInfo<DoubleCase>& info) { return std::string(info.param.name); });

TEST(VOTableTextTest, ControlCharactersBecomeTheirVisibleSymbols) {
  // XML 1.0 has no way at all to carry these, so a raw copy would make the file unreadable.
  std::vector<ExportRow> rows(1);
  // The literal is split because a hex escape takes in every hex digit after it, so "\x01224"
  // would be read as one oversized escape. The tab is legal in XML and must come through
  // unchanged.
  rows[0].numbers.principalName = "NGC\x01" "224\tA";
  // The last three bytes are the UTF-8 form of U+FFFE, which XML 1.0 forbids although it is no
  // control character. It has no visible symbol and becomes U+FFFD.
  rows[0].error = "'\x1F' is not a valid floating point value \xEF\xBF\xBE";
  std::ostringstream out;
  WriteVOTable(rows, out, "KALDO", "KALDO", Provenance{});
  const std::string xml = out.str();

  for (char c : xml) {
    // Where char is signed, the bytes of multi-byte characters are negative and would count as
    // below 0x20 without this cast.
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_FALSE(byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') << static_cast<int>(byte);
  }
  // A numeric reference to a control character is as ill-formed in XML 1.0 as the raw byte, so
  // escaping is no way out.
  EXPECT_EQ(xml.find("&#"), std::string::npos);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(xml.c_str()));
  const pugi::xml_node tr = doc.select_node("//TR").node();
  std::vector<std::string> cells;
  for (const pugi::xml_node td : tr.children("TD")) cells.emplace_back(td.text().get());
  // A row holds the galaxy number, the number columns, the error and then the texts. That puts the
  // error at index kNumberColumns.size() + 1.
  ASSERT_EQ(cells.size(), kNumberColumns.size() + 2 + kTextCount);
  // The symbol is U+2400 plus the control code: 0x01 gives U+2401, and 0x1F gives U+241F in the
  // error below.
  EXPECT_EQ(cells[2], "NGC\u2401" "224\tA");
  EXPECT_EQ(cells[kNumberColumns.size() + 1], "'\u241F' is not a valid floating point value \uFFFD");
}

TEST(VOTableTextTest, TheWindowsTextsFollowTheErrorAndTheTableHasAnId) {
  std::vector<ExportRow> rows(1);
  rows[0].record.texts[0] = "PGC 212";
  rows[0].record.texts[5] = "Dec: 12\u00B0 23' 28\"";
  std::ostringstream out;
  // The name may hold blanks and a colon, but an XML ID may not hold blanks, so the two are passed
  // separately.
  WriteVOTable(rows, out, "KALDO Stage: c", "kaldo-Stage_c", Provenance{});
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(out.str().c_str()));
  const pugi::xml_node table = doc.select_node("//TABLE").node();
  EXPECT_STREQ(table.attribute("ID").value(), "kaldo-Stage_c");
  EXPECT_STREQ(table.attribute("name").value(), "KALDO Stage: c");

  std::vector<pugi::xml_node> fields;
  for (const pugi::xml_node field : table.children("FIELD")) fields.push_back(field);
  std::vector<std::string> cells;
  for (const pugi::xml_node td : doc.select_node("//TR").node().children("TD")) cells.emplace_back(td.text().get());
  ASSERT_EQ(fields.size(), cells.size());
  // Counting back from the end finds the first text column however many number columns precede it.
  const std::size_t first = fields.size() - kTextCount;
  EXPECT_STREQ(fields[first - 1].attribute("name").value(), "error");
  for (std::size_t i = 0; i < kTextCount; ++i) {
    const pugi::xml_node field = fields[first + i];
    SCOPED_TRACE(kTextColumns[i].key);
    EXPECT_STREQ(field.attribute("name").value(), kTextColumns[i].key);
    EXPECT_EQ(field.attribute("datatype").value(), kTextColumns[i].datatype);
    EXPECT_STREQ(field.attribute("arraysize").value(), "*");
    EXPECT_FALSE(field.attribute("ucd"));
    // pugixml gives an empty string for an absent child, so a column without a DESCRIPTION fails
    // here instead of crashing.
    EXPECT_FALSE(std::string(field.child("DESCRIPTION").text().get()).empty());
    // Nine of the texts were left empty, so this also checks that an empty text still gets its own
    // cell and does not shift those after it.
    EXPECT_EQ(cells[first + i], rows[0].record.texts[i]);
  }
  // Only ASCII may stand in a char column; the degree sign needs unicodeChar.
  EXPECT_EQ(fields[first + 5].attribute("datatype").value(), std::string("unicodeChar"));
}

}  // namespace
}  // namespace kaldo::exports
