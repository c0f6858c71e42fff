// The three generated data files: byte-for-byte repeatable, laid out in the columns the viewer
// reads, and holding a catalogue that is plausible in the ways the viewer's browsing relies on.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "tests/tools/temp_folder.h"
#include "tools/data_file_writer.h"
#include "tools/fixed_column_row.h"
#include "tools/sample_catalogue.h"
#include "tools/sample_generator.h"

namespace kaldo::sample {
namespace {

using test_support::ReadBytes;
using test_support::TempFolder;

constexpr const char* kFileNames[] = {"KALDO_PGC.txt", "KALDO_coord_redshift.txt", "KALDO_HyperLeda.txt"};

// The default catalogue and its three texts, made once for all tests of this file.
struct DefaultSample {
  std::vector<SampleGalaxy> galaxies = MakeSampleCatalogue(kDefaultSeed);
  std::string pgcText = PgcFileText(galaxies, kDefaultSeed);
  std::string coordText = CoordFileText(galaxies, kDefaultSeed);
  std::string hyperLedaText = HyperLedaFileText(galaxies, kDefaultSeed);
};
const DefaultSample& Sample() {
  static const DefaultSample sample;
  return sample;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Data rows only: the lines after the header.
std::vector<std::string> Rows(const std::string& text, int headerLines) {
  std::vector<std::string> lines = Lines(text);
  lines.erase(lines.begin(), lines.begin() + std::min<std::ptrdiff_t>(headerLines, static_cast<std::ptrdiff_t>(lines.size())));
  return lines;
}

// Columns first .. first + width - 1 (1-based), cut the way the viewer's loader cuts them.
std::string Field(const std::string& line, int first, int width) {
  const auto start = static_cast<std::size_t>(first - 1);
  return start >= line.size() ? std::string() : line.substr(start, static_cast<std::size_t>(width));
}

std::string TrimLeft(const std::string& s) {
  const std::size_t k = s.find_first_not_of(' ');
  return k == std::string::npos ? std::string() : s.substr(k);
}

// The value of a numeric field; NaN when the field is not a complete number.
double Number(const std::string& field) {
  const std::string t = TrimLeft(field);
  if (t.empty()) return std::nan("");
  std::size_t used = 0;
  const double v = std::stod(t, &used);
  return used == t.size() ? v : std::nan("");
}

std::string PgcFieldOf(std::int32_t pgc) {
  char text[16];
  std::snprintf(text, sizeof text, "PGC%07d", pgc);
  return text;
}

TEST(SampleDataFiles, SameSeedWritesIdenticalBytesAndAnotherSeedDoesNot) {
  TempFolder first, second, other;
  for (const TempFolder* folder : {&first, &second, &other}) CreateSampleFolders(folder->path());
  WriteDataFiles(first.path(), MakeSampleCatalogue(99), 99);
  WriteDataFiles(second.path(), MakeSampleCatalogue(99), 99);
  WriteDataFiles(other.path(), MakeSampleCatalogue(100), 100);
  for (const char* name : kFileNames) {
    SCOPED_TRACE(name);
    const std::string bytes = ReadBytes(first.path() / "data" / name);
    EXPECT_TRUE(bytes == ReadBytes(second.path() / "data" / name)) << "two runs with seed 99 differ";
    EXPECT_FALSE(bytes == ReadBytes(other.path() / "data" / name)) << "seed 100 gives the files of seed 99";
  }
  // Written through temporary files, none of which may stay behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(first.path() / "data"), {}), 3);
}

struct LayoutCase {
  const char* name;
  const std::string DefaultSample::*text;
  int headerLines;
  int rowLength;  // every row reaches its last column
  std::vector<std::string> labels;  // columns the viewer reads, which the header must explain
};

// Names the case in test listings and failure messages.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class SampleFileLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SampleFileLayout, HeaderThenOneFixedWidthRowPerGalaxy) {
  const LayoutCase& c = GetParam();
  const std::string& text = Sample().*c.text;
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\r'), std::string::npos) << "line breaks are LF only";
  for (unsigned char ch : text) ASSERT_TRUE(ch >= 0x20 ? ch < 0x7F : ch == '\n') << "not plain ASCII: " << int(ch);

  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.headerLines + kSampleSize));
  std::string header;
  for (int k = 0; k < c.headerLines; ++k) {
    EXPECT_EQ(lines[static_cast<std::size_t>(k)].front(), '#') << "header line " << k + 1;
    header += lines[static_cast<std::size_t>(k)] + "\n";
  }
  EXPECT_NE(header.find("SYNTHETIC DATA, NOT THE REAL CATALOGUE"), std::string::npos);
  EXPECT_NE(header.find("invented"), std::string::npos);
  for (const std::string& label : c.labels) EXPECT_NE(header.find("  " + label + " "), std::string::npos) << label;

  for (std::size_t k = static_cast<std::size_t>(c.headerLines); k < lines.size(); ++k) {
    ASSERT_EQ(lines[k].size(), static_cast<std::size_t>(c.rowLength)) << "line " << k + 1;
    ASSERT_EQ(lines[k].compare(0, 3, "PGC"), 0) << "line " << k + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    ThreeFiles, SampleFileLayout,
    ::testing::Values(LayoutCase{"Pgc", &DefaultSample::pgcText, 45, 100, {"PGC", "expType", "logD25", "BTmag"}},
                      LayoutCase{"Coord", &DefaultSample::coordText, 53, 190, {"RA", "DEC", "Dcom", "Dlum", "Ddiam"}},
                      LayoutCase{"HyperLeda", &DefaultSample::hyperLedaText, 45, 154, {"pName"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the viewer reads each field (file, first column, width), and what the generator meant
// to put there: a parse of every row by these columns must give back the catalogue's values.
struct FieldCase {
  const char* name;
  const std::string DefaultSample::*text;
  int headerLines;
  int first;
  int width;
  // Empty when the field holds what the galaxy says; otherwise what is wrong.
  std::string (*check)(const std::string& field, const SampleGalaxy& g);
};

std::string ExpectText(const std::string& field, const std::string& expected) {
  return field == expected ? std::string() : "\"" + field + "\", expected \"" + expected + "\"";
}

// A right-aligned number filling its field, within `tolerance` of `expected`, or the marker.
std::string ExpectNumber(const std::string& field, bool known, double expected, double tolerance,
                         const char* missing, std::size_t width) {
  if (!known) return ExpectText(TrimLeft(field), missing);
  if (field.size() != width || field.back() == ' ') return "\"" + field + "\" does not fill its columns";
  const double v = Number(field);
  if (!(std::abs(v - expected) <= tolerance)) return "\"" + field + "\", expected " + std::to_string(expected);
  return {};
}

const FieldCase kFieldCases[] = {
    {"PGC_ar", &DefaultSample::pgcText, 45, 1, 10,
     [](const std::string& f, const SampleGalaxy& g) { return ExpectText(f, PgcFieldOf(g.pgc)); }},
    {"expType_ar", &DefaultSample::pgcText, 45, 40, 7,
     [](const std::string& f, const SampleGalaxy& g) { return ExpectText(f, g.typeCode); }},
    {"D25_ar", &DefaultSample::pgcText, 45, 53, 6,
     [](const std::string& f, const SampleGalaxy& g) {
       return ExpectNumber(f, g.hasDiameter, g.logD25, 0.0051, "-99.99", 6);
     }},
    {"BTmag_ar", &DefaultSample::pgcText, 45, 89, 6,
     [](const std::string& f, const SampleGalaxy& g) {
       return ExpectNumber(f, g.hasMagnitude, g.btMag, 0.0051, "-99.99", 6);
     }},
    {"RA_ar", &DefaultSample::coordText, 53, 12, 11,
     [](const std::string& f, const SampleGalaxy& g) {
       return ExpectNumber(f, true, static_cast<double>(g.raMicrodeg) * 1e-6, 1e-9, "", 11);
     }},
    {"DEC_ar", &DefaultSample::coordText, 53, 24, 11,
     [](const std::string& f, const SampleGalaxy& g) {
       return ExpectNumber(f, true, static_cast<double>(g.decMicrodeg) * 1e-6, 1e-9, "", 11);
     }},
    {"Dcom_ar", &DefaultSample::coordText, 53, 159, 8,
     [](const std::string& f, const SampleGalaxy& g) {
       return ExpectNumber(f, g.hasRedshift, g.dComMpc, 0.000051, "-9999", 8);
     }},
    {"Dlum_ar", &DefaultSample::coordText, 53, 171, 8,
     [](const std::string& f, const SampleGalaxy& g) {
       return ExpectNumber(f, g.hasRedshift, g.dLumMpc, 0.000051, "-9999", 8);
     }},
    {"Ddiam_ar", &DefaultSample::coordText, 53, 183, 8,
     [](const std::string& f, const SampleGalaxy& g) {
       return ExpectNumber(f, g.hasRedshift, g.dDiamMpc, 0.000051, "-9999", 8);
     }},
    {"pName_ar", &DefaultSample::hyperLedaText, 45, 146, 9,
     [](const std::string& f, const SampleGalaxy& g) { return ExpectText(f, g.principalName); }},
};

// Names the case in test listings and failure messages.
void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class SampleFieldColumns : public ::testing::TestWithParam<FieldCase> {};

TEST_P(SampleFieldColumns, EveryRowGivesBackTheGalaxysValue) {
  const FieldCase& c = GetParam();
  const std::vector<std::string> rows = Rows(Sample().*c.text, c.headerLines);
  ASSERT_EQ(rows.size(), Sample().galaxies.size());
  int failures = 0;
  for (std::size_t k = 0; k < rows.size() && failures < 5; ++k) {
    const std::string& row = rows[k];
    std::string problem = c.check(Field(row, c.first, c.width), Sample().galaxies[k]);
    // A field must stand apart from its neighbours, or a wider value has run into it.
    const auto before = static_cast<std::size_t>(c.first - 2);
    const auto after = static_cast<std::size_t>(c.first - 1 + c.width);
    if (c.first > 1 && row[before] != ' ') problem += " touches the column before";
    if (after < row.size() && row[after] != ' ') problem += " touches the column after";
    if (!problem.empty()) {
      ADD_FAILURE() << "galaxy " << k + 1 << ": " << problem;
      ++failures;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ViewerFields, SampleFieldColumns, ::testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SampleCatalogue, PgcNumbersAscendAndFitSevenDigits) {
  const auto& galaxies = Sample().galaxies;
  for (std::size_t k = 0; k < galaxies.size(); ++k) {
    ASSERT_EQ(galaxies[k].number, static_cast<int>(k) + 1);
    ASSERT_GT(galaxies[k].pgc, k == 0 ? 0 : galaxies[k - 1].pgc) << "galaxy " << k + 1;
    ASSERT_LE(galaxies[k].pgc, 9999999);
  }
  // Both short numbers (shown with their zeros dropped) and seven-digit ones occur.
  EXPECT_LT(galaxies.front().pgc, 1000);
  EXPECT_GE(galaxies.back().pgc, 1000000);
}

TEST(SampleCatalogue, PositionsCoverTheWholeSkyEvenly) {
  // Uniform on the sphere: a band |dec| < d holds sin(d) of the galaxies. With 4458 galaxies
  // one standard deviation of a share near 1/2 is 0.0075; the tolerances are about five.
  std::size_t north = 0, equatorial = 0, polar = 0;
  std::size_t quadrant[4] = {};
  for (const SampleGalaxy& g : Sample().galaxies) {
    ASSERT_GE(g.raMicrodeg, 0);
    ASSERT_LT(g.raMicrodeg, 360000000);
    ASSERT_LE(std::abs(g.decMicrodeg), 90000000);
    north += g.decMicrodeg > 0;
    equatorial += std::abs(g.decMicrodeg) < 30000000;
    polar += std::abs(g.decMicrodeg) > 60000000;
    ++quadrant[g.raMicrodeg / 90000000];
  }
  const double n = static_cast<double>(Sample().galaxies.size());
  EXPECT_NEAR(north / n, 0.5, 0.04);
  EXPECT_NEAR(equatorial / n, 0.5, 0.04);
  EXPECT_NEAR(polar / n, 1.0 - std::sqrt(3.0) / 2.0, 0.03);
  for (std::size_t q : quadrant) EXPECT_NEAR(q / n, 0.25, 0.035);
}

// Distances, magnitudes and diameters as the files give them must agree with each other:
// Dlum = (1 + z) Dcom, Ddiam = Dcom / (1 + z), BT = MB + 5 log10(Dlum) + 25 + extinction.
TEST(SampleCatalogue, DistancesMagnitudesAndDiametersAgree) {
  const auto pgcRows = Rows(Sample().pgcText, 45);
  const auto coordRows = Rows(Sample().coordText, 53);
  const auto ledaRows = Rows(Sample().hyperLedaText, 45);
  int noDistance = 0, noDiameter = 0, noMagnitude = 0, checkedMagnitudes = 0;
  for (std::size_t k = 0; k < pgcRows.size(); ++k) {
    SCOPED_TRACE("galaxy " + std::to_string(k + 1));
    const std::string dcomField = TrimLeft(Field(coordRows[k], 159, 8));
    const std::string d25Field = TrimLeft(Field(pgcRows[k], 53, 6));
    const std::string btField = TrimLeft(Field(pgcRows[k], 89, 6));
    noDiameter += d25Field == "-99.99";
    noMagnitude += btField == "-99.99";
    if (dcomField == "-9999") {
      ++noDistance;
      EXPECT_EQ(TrimLeft(Field(coordRows[k], 171, 8)), "-9999");
      EXPECT_EQ(TrimLeft(Field(coordRows[k], 183, 8)), "-9999");
      continue;
    }
    const double dcom = Number(dcomField);
    const double dlum = Number(Field(coordRows[k], 171, 8));
    const double ddiam = Number(Field(coordRows[k], 183, 8));
    const double z = Number(Field(coordRows[k], 130, 10));
    ASSERT_GT(z, 0.0);
    ASSERT_LT(z, 0.05);
    ASSERT_LT(ddiam, dcom);
    ASSERT_LT(dcom, dlum);
    // The written values carry four decimals, which limits the agreement for near galaxies.
    const double tolerance = 1e-6 + 0.0002 / dcom;
    EXPECT_NEAR(dlum / dcom - 1.0, z, tolerance);
    EXPECT_NEAR(dcom / ddiam - 1.0, z, tolerance);
    EXPECT_NEAR(dcom, 299792.458 * z / 70.0, 0.03 * dcom) << "close to the Hubble law at small z";

    if (d25Field != "-99.99") {
      const double arcmin = std::pow(10.0, Number(d25Field)) / 10.0;
      const double kpc = arcmin / 60.0 * 3.14159265358979 / 180.0 * ddiam * 1000.0;
      EXPECT_GT(kpc, 0.3);
      EXPECT_LT(kpc, 200.0);
    }
    const std::string mbField = TrimLeft(Field(pgcRows[k], 80, 8));
    if (btField != "-99.99" && mbField != "-99.99") {
      const double extinction = Number(Field(ledaRows[k], 84, 5));
      EXPECT_NEAR(Number(btField) - Number(mbField) - extinction, 5.0 * std::log10(dlum) + 25.0, 0.025);
      ++checkedMagnitudes;
    }
  }
  // A few percent of each missing-value marker, not more.
  const double n = static_cast<double>(pgcRows.size());
  for (int count : {noDistance, noDiameter, noMagnitude}) {
    EXPECT_GE(count / n, 0.01);
    EXPECT_LE(count / n, 0.08);
  }
  EXPECT_GT(checkedMagnitudes, 3500);
}

TEST(SampleCatalogue, TypeCodesUseEveryListedCharacterAndFillEverySubset) {
  // The characters the type table lists for each of the seven positions; "." and "-" are the
  // unlisted fillers a code may also hold.
  const std::string listed[7] = {".CPRd", "EILRS", "+.ABX", ".0RST", "+0123456789", "*/?", "*/?"};
  std::map<std::pair<int, char>, int> count;
  for (const SampleGalaxy& g : Sample().galaxies) {
    ASSERT_EQ(g.typeCode.size(), 7u) << g.typeCode;
    for (int pos = 0; pos < 7; ++pos) {
      const char ch = g.typeCode[static_cast<std::size_t>(pos)];
      ASSERT_TRUE(listed[pos].find(ch) != std::string::npos || ch == '.' || ch == '-')
          << "position " << pos + 1 << " of " << g.typeCode;
      ++count[{pos + 1, ch}];
    }
  }
  auto members = [&](int pos, char ch) { return count[std::make_pair(pos, ch)]; };
  for (int pos = 0; pos < 7; ++pos) {
    for (char ch : listed[pos]) EXPECT_GT(members(pos + 1, ch), 0) << "position " << pos + 1 << " never holds " << ch;
  }
  // The twenty subsets: class at 2, family at 3, variety at 4, stage at 5. Each needs enough
  // members to browse through.
  const std::pair<int, char> subsets[] = {{2, 'E'}, {2, 'L'}, {2, 'S'}, {2, 'I'}, {3, 'A'}, {3, 'B'}, {3, 'X'},
                                          {4, 'S'}, {4, 'R'}, {4, 'T'}, {5, '0'}, {5, '1'}, {5, '2'}, {5, '3'},
                                          {5, '4'}, {5, '5'}, {5, '6'}, {5, '7'}, {5, '8'}, {5, '9'}};
  for (const auto& s : subsets) EXPECT_GE(members(s.first, s.second), 40) << "position " << s.first << " character " << s.second;
  // Spirals are the most common class, as in any catalogue of nearby galaxies.
  for (char other : {'E', 'L', 'I'}) EXPECT_GT(members(2, 'S'), 2 * members(2, other));
}

TEST(SampleCatalogue, PrincipalNamesMixCatalogues) {
  std::map<std::string, int> kinds;
  int leadingBlank = 0, unpadded = 0, padded = 0;
  std::set<std::string> numbers;
  for (const SampleGalaxy& g : Sample().galaxies) {
    const std::string& name = g.principalName;
    ASSERT_EQ(name.size(), 9u) << "\"" << name << "\"";
    const std::string trimmed = TrimLeft(name);
    ASSERT_FALSE(trimmed.empty());
    leadingBlank += name[0] == ' ';
    std::string prefix = "other";
    for (const char* p : {"NGC", "UGC", "IC", "PGC"}) {
      if (trimmed.rfind(p, 0) == 0 && std::isdigit(static_cast<unsigned char>(trimmed[std::strlen(p)]))) prefix = p;
    }
    ++kinds[prefix];
    if (prefix == "other") continue;
    const std::string digits = trimmed.substr(prefix.size(), trimmed.find_first_not_of("0123456789", prefix.size()) - prefix.size());
    padded += digits[0] == '0';
    unpadded += digits[0] != '0' && digits.size() < (prefix == "UGC" ? 5u : 4u);
    // The search finds the first galaxy with a number: each NGC, UGC and IC number names one galaxy.
    if (prefix != "PGC") EXPECT_TRUE(numbers.insert(prefix + std::to_string(std::stoi(digits))).second) << name;
    else EXPECT_EQ(std::stoi(digits), g.pgc) << "a PGC name is the galaxy's own designation";
  }
  const double n = static_cast<double>(Sample().galaxies.size());
  for (const char* kind : {"NGC", "UGC", "IC", "PGC", "other"}) EXPECT_GT(kinds[kind] / n, 0.03) << kind;
  EXPECT_GT(kinds["NGC"], kinds["IC"]);
  EXPECT_GT(leadingBlank, 20);
  EXPECT_GT(unpadded, 20);
  EXPECT_GT(padded, 500);
}

TEST(FixedColumnRow, RefusesAFieldThatWouldLeaveItsColumns) {
  struct Case {
    const char* name;
    void (*place)(FixedColumnRow&);
  };
  const Case cases[] = {
      {"longer than its width", [](FixedColumnRow& r) { r.Right(1, 5, "123456"); }},
      {"overlapping the previous field", [](FixedColumnRow& r) { r.Left(1, 4, "ABCD").Right(4, 3, "1"); }},
      {"before column 1", [](FixedColumnRow& r) { r.Left(0, 3, "A"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixedColumnRow row;
    EXPECT_THROW(c.place(row), std::logic_error);
  }
  FixedColumnRow row;
  row.Left(1, 3, "AB").Right(5, 4, "7").Left(10, 2, "Z");
  EXPECT_EQ(row.str(), "AB     7 Z ");
}

}  // namespace
}  // namespace kaldo::sample
