// The pieces of an export: CSV field quoting, and which texts a galaxy keeps when its build
// fails part-way (the texts built before the failure, nothing after it).
#include <gtest/gtest.h>

#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/errors.h"
#include "cli/csv_export.h"
#include "cli/galaxy_record.h"

namespace kaldo::cli {
namespace {

struct CsvFieldCase {
  const char* name;
  std::string field;
  std::string written;
};

class CsvFieldTest : public ::testing::TestWithParam<CsvFieldCase> {};

TEST_P(CsvFieldTest, QuotesOnlyWhatReadersWouldMisread) {
  std::string out;
  AppendCsvField(out, GetParam().field);
  EXPECT_EQ(out, GetParam().written);
}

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
  cat.PGC_ar[i] = FieldText(u"PGC0000212");
  cat.pName_ar[i] = FieldText(u"NGC0224  ");
  cat.expType_ar[i] = FieldText(u".SAS3..");
  cat.BTmag_ar[i] = FieldText(u" 12.34");
  cat.RA_ar[i] = FieldText(u"187.705930");
  cat.DEC_ar[i] = FieldText(u" 12.391123");
  cat.Dcom_ar[i] = FieldText(u"   54.30");
  cat.Dlum_ar[i] = FieldText(u"   54.40");
  cat.Ddiam_ar[i] = FieldText(u"   54.20");
  cat.D25_ar[i] = FieldText(u"  1.20");
}

struct PartialBuildCase {
  const char* name;
  TextTable Catalogue::*table;  // the field that is spoilt
  std::u16string badField;
  std::size_t textsBuilt;  // texts finished before the failure, in column order
  std::string error;
};

class PartialBuildTest : public ::testing::TestWithParam<PartialBuildCase> {};

TEST_P(PartialBuildTest, KeepsTheTextsBuiltBeforeTheFailure) {
  const PartialBuildCase& c = GetParam();
  Catalogue cat;
  SetGoodGalaxy(cat, 1);
  SetGoodGalaxy(cat, 2);
  (cat.*c.table)[2] = FieldText(c.badField);

  const GalaxyRecord good = BuildGalaxyRecord(cat, 1);
  const GalaxyRecord spoilt = BuildGalaxyRecord(cat, 2);

  ASSERT_TRUE(good.ok()) << good.error;
  EXPECT_EQ(spoilt.number, 2);
  EXPECT_EQ(spoilt.pgcField, "PGC0000212");
  EXPECT_EQ(spoilt.error, c.error);
  for (std::size_t i = 0; i < kTextCount; ++i) {
    SCOPED_TRACE(kTextColumns[i].key);
    EXPECT_EQ(spoilt.texts[i], i < c.textsBuilt ? good.texts[i] : "");
  }
}

// The build order is pgc, name, type, magnitude, ra, dec, distance, diameter, then the three
// supergalactic texts, which read the same RA and Dec fields and so never fail on their own.
INSTANTIATE_TEST_SUITE_P(
    BuildOrder, PartialBuildTest,
    ::testing::Values(
        PartialBuildCase{"BlankNameStopsAfterPgc", &Catalogue::pName_ar, u"         ", 1, "Range check error"},
        PartialBuildCase{"SixCharacterTypeStopsAfterName", &Catalogue::expType_ar, u".SAS3.", 2,
                         "Range check error"},
        PartialBuildCase{"BadRaStopsAfterMagnitude", &Catalogue::RA_ar, u"12h30m", 4,
                         "'12h30m' is not a valid floating point value"},
        PartialBuildCase{"BadDecStopsAfterRa", &Catalogue::DEC_ar, u"north", 5,
                         "'north' is not a valid floating point value"},
        PartialBuildCase{"BadDistanceStopsAfterDec", &Catalogue::Dlum_ar, u"far", 6,
                         "'far' is not a valid floating point value"},
        PartialBuildCase{"BadDiameterStopsAfterDistance", &Catalogue::D25_ar, u"wide", 7,
                         "'wide' is not a valid floating point value"}),
    [](const ::testing::TestParamInfo<PartialBuildCase>& info) { return std::string(info.param.name); });

TEST(GalaxyRecordTest, BuiltTextsMayBeEmpty) {
  // An unknown distance gives an empty distance text that still counts as built.
  Catalogue cat;
  SetGoodGalaxy(cat, 1);
  cat.Dcom_ar[1] = FieldText(u"   -9999");
  const GalaxyRecord record = BuildGalaxyRecord(cat, 1);
  EXPECT_TRUE(record.ok());
  EXPECT_EQ(record.texts[6], "");
  EXPECT_EQ(record.texts[7], "Diameter: 1.585 arc min");
  EXPECT_EQ(record.texts[10],
            "SGL is 0.358\u00B0 left of approximate Virgo Cluster center, along supergalactic equator");
}

TEST(GalaxyRecordTest, NumberOutsideTheCatalogueIsARangeError) {
  const Catalogue cat;
  EXPECT_THROW(BuildGalaxyRecord(cat, 0), RangeError);
  EXPECT_THROW(BuildGalaxyRecord(cat, kCatalogueSize + 1), RangeError);
}

}  // namespace
}  // namespace kaldo::cli
