// The built kaldo command run on fixture folders: each command's output, the export of a
// catalogue with a faulty row, CSV quoting, JSON validity, what --output does to what is there
// already, and the exit statuses.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "browse/subset_buttons.h"
#include "catalogue/catalogue.h"
#include "csv_reader.h"
#include "export_reader.h"
#include "process_runner.h"
#include "support/catalogue_fixture.h"
#include "support/damaged_catalogue.h"

namespace kaldo::testing {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Expected texts of galaxy 1 are the worked examples for its fields (PGC0000212, NGC0224,
// .SAS3.., magnitude 12.34, RA 187.705930, Dec 12.391123, 54.3/54.4/54.2 Mpc, log D25 1.20).
const std::vector<std::pair<std::string, std::string>> kGalaxy1Texts{
    {"pgc", "PGC 212"},
    {"name", "NGC 224  "},
    {"type", "SA(s)b"},
    {"magnitude", "BTmag: 12.34"},
    {"ra", "RA: 12h 30m 49s"},
    {"dec", "Dec: 12\u00B0 23' 28\""},
    {"distance", "Distance: 177.1 Mly"},
    {"diameter", "Diameter: 1.585 arc min;  81.65 kly"},
    {"sgl", "SGL: 103.4\u00B0 "},
    {"sgb", "SGB: -1.851\u00B0 "},
    {"sgl_m87", "SGL is 0.358\u00B0 left of approximate Virgo Cluster center, along supergalactic equator"},
};

// Fourteen columns: the number, the stored PGC field, the eleven texts at indexes 2 to 12 and the
// error at 13. The error must stay last, because the JSON test drops the last entry to get the
// keys of a galaxy without an error, and the CSV test uses these indexes directly.
const std::vector<std::string> kColumns{"number", "pgc_field", "pgc",      "name", "type",
                                        "magnitude", "ra",      "dec",      "distance", "diameter",
                                        "sgl",    "sgb",       "sgl_m87", "error"};

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The count is capped at the size, so a record that is too short gives a shorter list and a failed
// comparison instead of a read past its end.
std::vector<std::string> Leading(const std::vector<std::string>& fields, std::size_t count) {
  return {fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(std::min(count, fields.size()))};
}

const std::string kBadRaError = "'12h30m49.0s' is not a valid floating point value";

// Four galaxies; the rest of the 4458 rows are missing, so their texts fail on the empty name.
//   1  the worked example
//   2  a right ascension that is no number: its texts stop after the magnitude
//   3  a PGC field with trailing blanks, an IC name with trailing blanks, no distance
//   4  a principal name holding a quotation mark and a comma, no magnitude, no diameter
std::vector<GalaxyRow> FixtureRows() {
  // What a row does not set keeps the fixture's default, and the defaults are the worked example's
  // values. Changing them in the fixture therefore changes the expected texts and numbers
  // throughout these tests.
  std::vector<GalaxyRow> rows(4);
  rows[0].pgc = "PGC0000212";
  rows[0].pname = "NGC0224  ";
  rows[1].pgc = "PGC0000002";
  rows[1].type = ".E.....";
  rows[1].pname = "UGC00012 ";
  rows[1].ra = "12h30m49.0s";  // fills the field, so the message quotes it whole
  rows[2].pgc = "PGC77     ";
  rows[2].type = ".LXT0..";
  rows[2].pname = "IC1613   ";
  // The distance text averages three fields, and only this one is marked as missing. The other two
  // keep good values, so the tests show that one marker is enough to leave out the distance.
  rows[2].dcom = "   -9999";
  rows[3].pgc = "PGC0000004";
  // Nine characters with the trailing blank, as many as in the other names. The quotation marks
  // and the comma make the CSV writer quote the field and double the inner quotes.
  rows[3].pname = "NGC\"1,2\" ";
  rows[3].btmag = "-99.99";
  rows[3].d25 = "-99.99";
  return rows;
}

// Needs a running test, as current_test_info is null elsewhere. The name depends on the test
// alone, so a second call within one test names the same folder again.
fs::path TestFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return FreshFolder(std::string("cli-") + info->test_suite_name() + "-" + info->name());
}

fs::path FixtureCatalogue() {
  fs::path root = TestFolder();
  WriteCatalogue(root, FixtureRows());
  return root;
}

ProcessResult Kaldo(const Args& args, const ProcessOptions& options = {}) {
  return RunProcess(KaldoExecutable(), args, options);
}

// The folder option goes to the end, after the command's own words, so `args` must not end in an
// option that still waits for its value.
Args WithDir(Args args, const fs::path& root) {
  args.push_back("--dir");
  args.push_back(root.string());
  return args;
}

// Binary mode keeps CRLF and NUL bytes as they are. A file that cannot be opened reads as an empty
// string, so a vanished output shows up as a failed comparison with the expected content.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A line feed at the end of the text starts no further line, so the block of one galaxy counts as
// twelve lines: its number and eleven texts. Carriage returns would stay in the lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The texts are written with their trailing blanks, as in "name: NGC 224  ", so a command that
// trimmed them would fail the comparison.
std::string Galaxy1Block() {
  std::string block = "number: 1\n";
  for (const auto& [key, text] : kGalaxy1Texts) block.append(key).append(": ").append(text).append("\n");
  return block;
}

// ---------------------------------------------------------------------------------------------
// show

TEST(ShowTest, PrintsTheNumberAndTheElevenLabelledTexts) {
  const fs::path root = FixtureCatalogue();
  const ProcessResult r = Kaldo(WithDir({"show", "1"}, root));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, Galaxy1Block());
  EXPECT_EQ(r.err, "");
}

struct ShowArgumentCase {
  const char* name;
  std::string argument;
  int status;
  std::string firstLine;  // of standard output; empty when nothing is printed
};

class ShowArgumentTest : public ::testing::TestWithParam<ShowArgumentCase> {};

TEST_P(ShowArgumentTest, NamesAGalaxyByNumberOrByPgcField) {
  const ShowArgumentCase& c = GetParam();
  const fs::path root = FixtureCatalogue();
  const ProcessResult r = Kaldo(WithDir({"show", c.argument}, root));
  EXPECT_EQ(r.status, c.status) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  // An empty first line stands for a refusal: nothing on standard output and some reason on
  // standard error. The wording of that reason is left open here.
  if (c.firstLine.empty()) {
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");
  } else {
    ASSERT_EQ(lines.size(), 12u) << r.out;
    EXPECT_EQ(lines[0], c.firstLine);
  }
}

// Digits alone are a position in the catalogue, and anything else must equal a whole PGC field,
// apart from trailing blanks. The last number is too large even for 64 bits, so it must end as not
// found and not wrap round to some galaxy. Galaxy 3 also shows that a missing distance does not
// make show fail.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ShowArgumentTest,
    ::testing::Values(
        ShowArgumentCase{"Number", "3", 0, "number: 3"},
        ShowArgumentCase{"NumberWithLeadingZeros", "0003", 0, "number: 3"},
        ShowArgumentCase{"PgcFieldAsStored", "PGC0000212", 0, "number: 1"},
        ShowArgumentCase{"PgcFieldWithItsTrailingBlanks", "PGC77     ", 0, "number: 3"},
        ShowArgumentCase{"PgcFieldWithoutItsTrailingBlanks", "PGC77", 0, "number: 3"},
        ShowArgumentCase{"PartOfAPgcFieldIsNoMatch", "PGC000021", 1, ""},
        ShowArgumentCase{"PgcDisplayTextIsNoField", "PGC 212", 1, ""},
        ShowArgumentCase{"ZeroIsNoGalaxy", "0", 1, ""},
        ShowArgumentCase{"NumberAfterTheCatalogue", "4459", 1, ""},
        ShowArgumentCase{"NumberTooLargeForAnInteger", "99999999999999999999", 1, ""}),
    [](const ::testing::TestParamInfo<ShowArgumentCase>& info) { return std::string(info.param.name); });

TEST(ShowTest, GalaxyWhoseTextsFailPrintsTheErrorAndExitsWith4) {
  const fs::path root = FixtureCatalogue();
  const ProcessResult faulty = Kaldo(WithDir({"show", "2"}, root));
  EXPECT_EQ(faulty.status, 4);
  // The texts before the right ascension could be built, yet show prints none of them. The export
  // differs: it keeps those four and leaves the later ones empty.
  EXPECT_EQ(faulty.out, "");
  EXPECT_NE(faulty.err.find(kBadRaError), std::string::npos) << faulty.err;

  // A row missing from the files has an empty principal name, which fails on its first character.
  const ProcessResult missing = Kaldo(WithDir({"show", "4458"}, root));
  // 4458 is a valid number, so this is status 4 for texts that cannot be built, not status 1 for a
  // galaxy that is not found.
  EXPECT_EQ(missing.status, 4);
  EXPECT_NE(missing.err.find("Range check error"), std::string::npos) << missing.err;
}

TEST(ShowTest, ControlCharactersFromTheDataAreWrittenEscaped) {
  // A crafted name field that would turn the terminal red (ESC [ 3 1 m) and one with a C1 CSI
  // (U+009B); a right ascension holding ESC, which the error message quotes.
  std::vector<GalaxyRow> rows(2);
  rows[0].pname = "NGC\x1B[31m";
  rows[1].pgc = "PGC0000002";
  rows[1].pname = "NGC\u009B2J";
  rows[1].ra = "1\x1B]0;x\x07";
  const fs::path root = TestFolder();
  WriteCatalogue(root, rows);

  const ProcessResult shown = Kaldo(WithDir({"show", "1"}, root));
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("name: NGC \\x1B[31m\n"), std::string::npos) << shown.out;
  // The escaped form must replace the raw byte, not stand beside it, so the output is also
  // searched for ESC itself.
  EXPECT_EQ(shown.out.find('\x1B'), std::string::npos);

  // Galaxy 2 is reached through search, so the error path of that command is covered as well as
  // the output of show. The message quotes the field from the data, which is how ESC could get to
  // the terminal through standard error.
  const ProcessResult failed = Kaldo(WithDir({"search", "pgc", "2"}, root));
  EXPECT_EQ(failed.status, 4);
  // The message is checked in two pieces, which leaves open what stands between the escaped field
  // text and the closing quote, such as blanks that fill up the field.
  EXPECT_NE(failed.err.find("'1\\x1B]0;x\\x07"), std::string::npos) << failed.err;
  EXPECT_NE(failed.err.find("' is not a valid floating point value"), std::string::npos)
      << failed.err;
  EXPECT_EQ(failed.err.find('\x1B'), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// search

// Designations to search for, each in the galaxy after one that a looser rule would take:
//   1  PGC 2245, "NGC0224  "
//   2  PGC 224, "NGC1903  "
//   3  "PGC77     ", "NGC3552B "
//   4  PGC 4, "IC0305   "
//   5  PGC 5, "UGC00353 "
fs::path SearchCatalogue() {
  std::vector<GalaxyRow> rows(5);
  const char* const fields[][2] = {{"PGC0002245", "NGC0224  "}, {"PGC0000224", "NGC1903  "},
                                   {"PGC77     ", "NGC3552B "}, {"PGC0000004", "IC0305   "},
                                   {"PGC0000005", "UGC00353 "}};
  // Names and PGC fields vary while all else stays at the defaults, so each galaxy's texts can be
  // built and a wrong match would show as a wrong number, not as status 4.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].pgc = fields[i][0];
    rows[i].pname = fields[i][1];
  }
  fs::path root = TestFolder();
  WriteCatalogue(root, rows);
  return root;
}

struct SearchCase {
  const char* name;
  Args words;
  int status;
  std::string out;  // "number: N" for the first line, or the whole output
};

class SearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchTest, PrintsTheGalaxyTheDesignationNamesOrNotFound) {
  const SearchCase& c = GetParam();
  const ProcessResult r = Kaldo(WithDir(Joined({"search"}, c.words), SearchCatalogue()));
  EXPECT_EQ(r.status, c.status) << r.err;
  // When a galaxy is found, its number is enough to tell which one it is. Otherwise the whole
  // output is compared, which fixes that "NOT Found" goes to standard output although the status
  // is 1.
  if (c.status == 0) {
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 12u) << r.out;
    EXPECT_EQ(lines[0], c.out);
  } else {
    EXPECT_EQ(r.out, c.out);
  }
}

// With a rule of containment, 224 would stop at galaxy 1, whose PGC number is 2245 and whose name
// is NGC0224. Equality goes on to galaxy 2. In the same way "ngc 3552" must not take NGC3552B, and
// "ugc 224" must not take an NGC name with the same digits. An NGC number may carry a zero too
// many, as 01903 does.
INSTANTIATE_TEST_SUITE_P(
    Designations, SearchTest,
    ::testing::Values(
        SearchCase{"PgcNumberAloneIsEqualNotContained", {"224"}, 0, "number: 2"},
        SearchCase{"PgcWordAndNumber", {"pgc", "224"}, 0, "number: 2"},
        SearchCase{"PgcFieldAsStored", {"PGC0000224"}, 0, "number: 2"},
        SearchCase{"PgcLongerNumber", {"2245"}, 0, "number: 1"},
        SearchCase{"PgcPaddedField", {"PGC", "77"}, 0, "number: 3"},
        SearchCase{"PgcAbsentNumber", {"9999999"}, 1, "NOT Found\n"},
        SearchCase{"NgcGlued", {"NGC1903"}, 0, "number: 2"},
        SearchCase{"NgcOneQuotedWord", {"ngc 1903"}, 0, "number: 2"},
        SearchCase{"NgcTwoWords", {"ngc", "1903"}, 0, "number: 2"},
        SearchCase{"NgcZeroMore", {"ngc", "01903"}, 0, "number: 2"},
        SearchCase{"NgcPaddedName", {"NGC0224"}, 0, "number: 1"},
        SearchCase{"NgcSuffix", {"ngc", "3552B"}, 0, "number: 3"},
        SearchCase{"NgcSuffixLeftOut", {"ngc", "3552"}, 1, "NOT Found\n"},
        SearchCase{"IcZerosAsWritten", {"IC", "0305"}, 0, "number: 4"},
        SearchCase{"UgcZerosAsWritten", {"UGC", "00353"}, 0, "number: 5"},
        SearchCase{"UgcNeverFindsAnNgcName", {"ugc", "224"}, 1, "NOT Found\n"},
        SearchCase{"OtherCatalogue", {"eso", "1"}, 1, "NOT Found\n"}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST(SearchTest, AnEntryWithoutANumberAsksForOne) {
  const fs::path root = SearchCatalogue();
  // An empty word, blanks alone and a catalogue name without a number all get the same request.
  // That is a usage error with status 2, unlike a complete designation that matches nothing, which
  // gives 1.
  for (const Args& words : {Args{""}, Args{"  "}, Args{"ngc"}}) {
    const ProcessResult r = Kaldo(WithDir(Joined({"search"}, words), root));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "kaldo search: Type a number to search\n");
  }
}

TEST(SearchTest, FoundGalaxyWhoseTextsFailExitsWith4) {
  // "ugc 12" finds the stored name "UGC00012 ", whose zeros are left out here. The galaxy is
  // found, so its faulty right ascension gives status 4 and not the status 1 of a failed search.
  const ProcessResult r = Kaldo(WithDir({"search", "ugc", "12"}, FixtureCatalogue()));
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(kBadRaError), std::string::npos) << r.err;
}

TEST(SearchTest, PrintsTheSameBlockAsShow) {
  const fs::path root = FixtureCatalogue();
  const ProcessResult r = Kaldo(WithDir({"search", "ngc", "224"}, root));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, Galaxy1Block());
}

// ---------------------------------------------------------------------------------------------
// subsets

TEST(SubsetsTest, ListsTheTwentySubsetsInTheWindowsOrderWithTheirTotalsAndExportNames) {
  const fs::path root = FixtureCatalogue();
  const ProcessResult r = Kaldo(WithDir({"subsets"}, root));
  ASSERT_EQ(r.status, 0) << r.err;

  // From the type codes of the fixture: .SAS3.. twice, .E....., .LXT0.. (headers do not count).
  const std::map<std::string, int> totals{{"Class_E_ar", 1},  {"Class_L_ar", 1},   {"Class_S_ar", 2},
                                          {"Family_A_ar", 2}, {"Family_AB_ar", 1}, {"Variety_s_ar", 2},
                                          {"Variety_rs_ar", 1}, {"Stage_0a_ar", 1}, {"Stage_b_ar", 2}};
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 20u) << r.out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Line i belongs to button i + 1, so the button at index 0 has no line in the list.
    const SubsetButtonInfo& button = kSubsetButtons[i + 1];
    const SubsetInfo& info = InfoOf(*button.subset);
    SCOPED_TRACE(info.listName);
    const std::string caption(button.caption);
    // A caption may hold blanks, so it is cut off by its length before the rest is split at white
    // space into list name, total and export name.
    std::istringstream rest(lines[i].substr(caption.size()));
    std::string listName;
    int total = -1;
    std::string exportName;
    std::string extra;
    EXPECT_EQ(lines[i].rfind(caption, 0), 0u) << lines[i];
    rest >> listName >> total >> exportName;
    EXPECT_EQ(listName, info.listName);
    // Subsets that are not in the map have no member in the fixture and must still be listed, with
    // a total of 0.
    EXPECT_EQ(total, totals.count(listName) ? totals.at(listName) : 0);
    // The export name is the list name without its last three characters: Class_E_ar becomes
    // Class_E, the form that --subset accepts.
    EXPECT_EQ(exportName, listName.substr(0, listName.size() - 3));
    // Nothing may follow the export name, so a caption or name that brought an extra word into the
    // line is noticed.
    EXPECT_FALSE(rest >> extra);
  }
}

// ---------------------------------------------------------------------------------------------
// export

TEST(ExportCsvTest, KeepsEveryRowWithErrorsFilledAndQuotesPerRfc4180) {
  const fs::path root = FixtureCatalogue();
  const ProcessResult r = Kaldo(WithDir({"export"}, root));
  ASSERT_EQ(r.status, 0) << r.err;
  // The count is the 4454 missing rows (4458 less the fixture's 4) plus galaxy 2. Galaxies 3 and 4
  // also have a text in the error column, for values marked as missing, but they are not counted
  // as errors.
  EXPECT_NE(r.err.find("4455 galaxies exported with an error"), std::string::npos) << r.err;

  // The strict reader throws where a record does not end in CRLF or a quote is out of place, so
  // getting past this line already proves the file's form.
  const auto records = ParseCsv(r.out);
  ASSERT_EQ(records.size(), 1u + kCatalogueSize);
  EXPECT_EQ(records[0], Joined(kColumns, kNumberKeys));
  for (std::size_t i = 1; i < records.size(); ++i) {
    ASSERT_EQ(records[i].size(), kColumns.size() + kNumberKeys.size()) << "record " << i;
    // The first column equals the record's index, since record 0 is the column line. No row may be
    // dropped or moved, not even one whose texts fail.
    EXPECT_EQ(records[i][0], std::to_string(i));
  }

  const auto& galaxy1 = records[1];
  EXPECT_EQ(galaxy1[1], "PGC0000212");
  for (std::size_t k = 0; k < kGalaxy1Texts.size(); ++k) EXPECT_EQ(galaxy1[2 + k], kGalaxy1Texts[k].second);
  EXPECT_EQ(galaxy1[13], "");

  // The faulty row: pgc, name, type and magnitude were built before the RA failed.
  const std::vector<std::string> galaxy2{"2", "PGC0000002", "PGC 002", "UGC 12 ", "E", "BTmag: 12.34",
                                         "",  "",           "",        "",        "",  "",
                                         "",  kBadRaError};
  // Four texts are filled and the seven from the right ascension on are empty. The bad field also
  // spoils some of the values for analysis tools, yet its message stands just once in the error
  // column.
  EXPECT_EQ(Leading(records[2], kColumns.size()), galaxy2);

  EXPECT_EQ(records[3][1], "PGC77     ");
  EXPECT_EQ(records[3][3], "IC 1613   ");
  EXPECT_EQ(records[3][8], "");  // no distance, and the error column says why
  // Without a distance the text ends after the arc minutes. Galaxy 1, with the same angular size,
  // goes on with ";  81.65 kly".
  EXPECT_EQ(records[3][9], "Diameter: 1.585 arc min");
  EXPECT_EQ(records[3][13], "Dcom missing in the data (-9999)");
  EXPECT_EQ(records[4][3], "NGC \"1,2\" ");

  // A missing row: the texts stop at the empty name; the values say why they are missing too.
  const std::vector<std::string> missingRow{
      "4458", "", "", "", "", "", "", "", "", "", "", "", "",
      "Range check error; '' holds no PGC number; '' is not a valid floating point value"};
  // Different messages are joined by "; ", and a message that several empty fields would give
  // appears once. The first is the failure of the texts, and the reasons for the missing values
  // follow it.
  EXPECT_EQ(Leading(records[kCatalogueSize], kColumns.size()), missingRow);

  // The blanks that a reader would trim are protected by quotes in the text itself.
  EXPECT_NE(r.out.find("\r\n3,\"PGC77     \",\"PGC77     \",\"IC 1613   \","), std::string::npos);
  EXPECT_NE(r.out.find(",\"NGC \"\"1,2\"\" \","), std::string::npos);
}

TEST(ExportJsonTest, IsValidUtf8JsonWithErrorOnlyWhereTextsFailed) {
  const fs::path root = FixtureCatalogue();
  const ProcessResult r = Kaldo(WithDir({"export", "--format", "json"}, root));
  ASSERT_EQ(r.status, 0) << r.err;

  // nlohmann rejects malformed UTF-8, so parsing back also checks the encoding.
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(r.out);
  ASSERT_TRUE(doc.is_array());
  ASSERT_EQ(doc.size(), static_cast<std::size_t>(kCatalogueSize));

  const auto keysOf = [](const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
  };
  // All columns but the last, which is the error: a galaxy without one has no such key at all, not
  // an empty string.
  const std::vector<std::string> withoutError(kColumns.begin(), kColumns.end() - 1);

  const auto& galaxy1 = doc[0];
  EXPECT_EQ(keysOf(galaxy1), Joined(withoutError, kNumberKeys));
  EXPECT_EQ(galaxy1["number"], 1);
  EXPECT_EQ(galaxy1["pgc_field"], "PGC0000212");
  for (const auto& [key, text] : kGalaxy1Texts) EXPECT_EQ(galaxy1[key], text) << key;

  const auto& galaxy2 = doc[1];
  EXPECT_EQ(keysOf(galaxy2), Joined(kColumns, kNumberKeys));
  EXPECT_EQ(galaxy2["error"], kBadRaError);
  EXPECT_EQ(galaxy2["magnitude"], "BTmag: 12.34");
  // A text that was not built is an empty string here, while a missing number is null. A reader
  // can thus rely on the texts being strings.
  EXPECT_EQ(galaxy2["ra"], "");

  EXPECT_EQ(keysOf(doc[2]), Joined(kColumns, kNumberKeys));
  EXPECT_EQ(doc[2]["error"], "Dcom missing in the data (-9999)");
  EXPECT_EQ(doc[2]["distance"], "");
  EXPECT_EQ(doc[3]["name"], "NGC \"1,2\" ");
  // rfind with position 0 asks whether the message starts with this text. The reasons for the
  // missing values come after it and are compared in the CSV test.
  EXPECT_EQ(doc[kCatalogueSize - 1]["error"].get<std::string>().rfind("Range check error; ", 0), 0u);
}

// ---------------------------------------------------------------------------------------------
// export: the values for analysis tools

double Number(const std::optional<std::string>& cell) {
  // Throwing makes the test fail with a clear reason where a value is missing, instead of letting
  // some default number take part in a comparison.
  if (!cell) throw std::runtime_error("missing value");
  return std::stod(*cell);
}

// Galaxy 1's values. The distance, diameters and angular size are the formulas of the texts
// worked in Python's doubles (mean of 54.3, 54.4 and 54.2 Mpc times 3.26156; 10^1.2 / 10 arc
// minutes); the exact supergalactic position is astropy's (the same as the transform's table
// test); the window's position is the documented example to four decimals.
TEST(ExportNumbersTest, Galaxy1ValuesAgreeWithTheirSources) {
  const fs::path root = FixtureCatalogue();
  const ProcessResult r = Kaldo(WithDir({"export", "--format", "json"}, root));
  ASSERT_EQ(r.status, 0) << r.err;
  const ExportRowCells galaxy1 = ReadExport("json", r.out).rows.at(0);

  EXPECT_EQ(galaxy1.at("pgc_number"), "212");
  EXPECT_EQ(galaxy1.at("principal_name"), "NGC0224");
  EXPECT_EQ(galaxy1.at("type_code"), ".SAS3..");
  // The data's own values, read as the nearest doubles.
  EXPECT_EQ(Number(galaxy1.at("ra_deg")), 187.70593);
  EXPECT_EQ(Number(galaxy1.at("dec_deg")), 12.391123);
  EXPECT_EQ(Number(galaxy1.at("btmag")), 12.34);
  // The mean of the three distances is 54.3 Mpc, and 54.3 times 3.26156 gives 177.102708. Values
  // that come straight from a field are compared exactly, computed ones with a small tolerance for
  // rounding.
  EXPECT_NEAR(Number(galaxy1.at("distance_mly")), 177.10270799999995, 1e-9);
  EXPECT_NEAR(Number(galaxy1.at("d25_arcmin")), 1.5848931924611134, 1e-12);
  // The angular size is about 1.585 arc minutes, or 0.000461 radians. Times a distance of 177,103
  // kly this gives about 81.65 kly.
  EXPECT_NEAR(Number(galaxy1.at("diameter_kly")), 81.64908441221186, 1e-9);
  EXPECT_NEAR(Number(galaxy1.at("sgl_deg")), 102.88057014243984, 1e-9);
  EXPECT_NEAR(Number(galaxy1.at("sgb_deg")), -2.3479232414567077, 1e-9);
  // The window's position lies almost half a degree from the exact one above (103.3577 against
  // 102.8806), so the two pairs of columns must not be exchanged or merged. The tolerance is half
  // a unit of the fourth decimal.
  EXPECT_NEAR(Number(galaxy1.at("sgl_window_deg")), 103.3577, 5e-5);
  EXPECT_NEAR(Number(galaxy1.at("sgb_window_deg")), -1.8506, 5e-5);
}

struct MorphologyCase {
  const char* name;
  std::size_t row;  // 0-based in the fixture
  std::vector<std::string> groups;  // class, family, variety, stage
};

class ExportMorphologyTest : public ::testing::TestWithParam<MorphologyCase> {};

TEST_P(ExportMorphologyTest, NamesEachSubsetByTheCaptionOfItsButton) {
  const MorphologyCase& c = GetParam();
  const fs::path root = FixtureCatalogue();
  const ProcessResult r = Kaldo(WithDir({"export"}, root));
  ASSERT_EQ(r.status, 0) << r.err;
  const ExportRowCells row = ReadExport("csv", r.out).rows.at(c.row);
  // A missing cell becomes an empty string, so the elliptical galaxy, which belongs to no family,
  // variety or stage, can be compared as one list with the others.
  const std::vector<std::string> groups{row.at("class").value_or(""), row.at("family").value_or(""),
                                        row.at("variety").value_or(""), row.at("stage").value_or("")};
  EXPECT_EQ(groups, c.groups);
}

// Captions as the window's radio buttons show them, without the group word.
INSTANTIATE_TEST_SUITE_P(
    TypeCodes, ExportMorphologyTest,
    ::testing::Values(MorphologyCase{"SpiralFamilyAVarietySStageB", 0, {"Spirals", "A", "(s)", "b"}},
                      MorphologyCase{"EllipticalInNoOtherGroup", 1, {"Ellipticals", "", "", ""}},
                      MorphologyCase{"LenticularAbRsStage0a", 2, {"Lenticulars", "AB", "(rs)", "0a"}}),
    [](const ::testing::TestParamInfo<MorphologyCase>& info) { return std::string(info.param.name); });

TEST(ExportNumbersTest, MarkersLeaveTheirValuesMissingAndTheErrorSaysWhy) {
  const fs::path root = FixtureCatalogue();
  const ProcessResult r = Kaldo(WithDir({"export", "--format", "json"}, root));
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(r.out);

  // Galaxy 3: distance "-9999", so no distance and no linear diameter.
  EXPECT_TRUE(doc[2]["distance_mly"].is_null());
  // The linear diameter needs both the angular size and the distance. Galaxy 3 lacks the distance
  // and galaxy 4 the angular size, so between them they test each half of that dependency.
  EXPECT_TRUE(doc[2]["diameter_kly"].is_null());
  EXPECT_TRUE(doc[2]["d25_arcmin"].is_number());
  EXPECT_EQ(doc[2]["error"], "Dcom missing in the data (-9999)");
  // Galaxy 4: magnitude and diameter "-99.99".
  EXPECT_TRUE(doc[3]["btmag"].is_null());
  EXPECT_TRUE(doc[3]["d25_arcmin"].is_null());
  EXPECT_TRUE(doc[3]["diameter_kly"].is_null());
  EXPECT_TRUE(doc[3]["distance_mly"].is_number());
  // Fields with the same marker share one message, and their names are joined by a comma.
  EXPECT_EQ(doc[3]["error"], "logD25, BTmag missing in the data (-99.99)");
}

// The values that depend on the right ascension. dec_deg has a good field of its own and is left
// out, and so are glon_deg and glat_deg, which the test therefore expects to stay filled.
const std::vector<std::string> kPositionKeys{"ra_deg", "sgl_deg", "sgb_deg", "sgl_window_deg", "sgb_window_deg"};

class ExportBadPositionTest : public ::testing::TestWithParam<std::string> {};

// Every galaxy of a full catalogue complete but galaxy 2, whose right ascension is no number.
TEST_P(ExportBadPositionTest, EmptiesOnlyThatGalaxysPositionAndSaysWhy) {
  const std::string& format = GetParam();
  const fs::path root = TestFolder();
  // All 4458 rows are written, so no error from a missing row can hide a second galaxy that the
  // bad field might have affected.
  std::vector<GalaxyRow> rows(kCatalogueSize);
  rows[1].ra = "12h30m49.0s";
  WriteCatalogue(root, rows);

  const ProcessResult r = Kaldo(WithDir({"export", "--format", format}, root));
  ASSERT_EQ(r.status, 0) << r.err;
  // The blank in front keeps the 1 from matching the end of a larger count.
  EXPECT_NE(r.err.find(" 1 galaxy exported with an error"), std::string::npos) << r.err;
  const ExportTable table = ReadExport(format, r.out);
  ASSERT_EQ(table.rows.size(), static_cast<std::size_t>(kCatalogueSize));

  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const ExportRowCells& row = table.rows[i];
    SCOPED_TRACE("galaxy " + std::to_string(i + 1));
    for (const std::string& key : kNumberKeys) {
      const bool position = std::find(kPositionKeys.begin(), kPositionKeys.end(), key) != kPositionKeys.end();
      // Galaxies other than the second must have every value. For the second, a value is expected
      // exactly when its key is not one of the position keys.
      EXPECT_EQ(row.at(key).has_value(), i != 1 || !position) << key;
    }
    if (i == 1) {
      EXPECT_EQ(row.at("error"), kBadRaError);
      EXPECT_EQ(row.at("dec_deg"), "12.391123");
    } else {
      const auto error = row.find("error");
      // JSON leaves the key out and the other formats have an empty cell, and both count as no
      // error. The text after << is evaluated only when the check fails, and then `error` does
      // point to an entry.
      EXPECT_TRUE(error == row.end() || !error->second) << error->second.value_or("");
    }
  }
  if (format == "json") {
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(r.out);
    // The common table shape shows null just as "no value", so the JSON is parsed once more to see
    // that the file itself says null.
    for (const std::string& key : kPositionKeys) EXPECT_TRUE(doc[1][key].is_null()) << key;
  }
}

// The format serves as the test's name too, so a new one may hold only characters that googletest
// allows in names.
INSTANTIATE_TEST_SUITE_P(Formats, ExportBadPositionTest, ::testing::Values("csv", "json", "votable"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

struct SubsetExportCase {
  const char* name;
  std::string format;
  std::string subset;
  std::vector<std::string> numbers;  // galaxy numbers in the output, in order
  // CSV and JSON have no table name, and the reader leaves it empty for them, so their cases
  // expect an empty string.
  std::string tableName;             // VOTable only
};

class SubsetExportTest : public ::testing::TestWithParam<SubsetExportCase> {};

TEST_P(SubsetExportTest, WritesOnlyTheMembersInCatalogueOrder) {
  const SubsetExportCase& c = GetParam();
  const fs::path root = FixtureCatalogue();
  const ProcessResult r = Kaldo(WithDir({"export", "--format", c.format, "--subset", c.subset}, root));
  // A subset without members is no error: the NoMembers case expects status 0 and a table with a
  // name but no rows.
  ASSERT_EQ(r.status, 0) << r.err;
  const ExportTable table = ReadExport(c.format, r.out);
  std::vector<std::string> numbers;
  for (const ExportRowCells& row : table.rows) numbers.push_back(row.at("number").value_or(""));
  EXPECT_EQ(numbers, c.numbers);
  EXPECT_EQ(table.name, c.tableName);
}

// Members from the fixture's type codes: .SAS3.. (galaxies 1 and 4), .E....., .LXT0...
INSTANTIATE_TEST_SUITE_P(
    Subsets, SubsetExportTest,
    ::testing::Values(SubsetExportCase{"Class_S", "csv", "Class_S", {"1", "4"}, ""},
                      SubsetExportCase{"Family_AB", "json", "Family_AB", {"3"}, ""},
                      SubsetExportCase{"Variety_s", "votable", "Variety_s", {"1", "4"}, "KALDO_Variety_s"},
                      SubsetExportCase{"NoMembers", "votable", "Stage_m", {}, "KALDO_Stage_m"}),
    [](const ::testing::TestParamInfo<SubsetExportCase>& info) { return std::string(info.param.name); });

TEST(SubsetExportTest, UnknownNameIsAUsageErrorListingTheValidNames) {
  const fs::path root = FixtureCatalogue();
  const ProcessResult r = Kaldo(WithDir({"export", "--subset", "Class_X"}, root));
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  // The message must list each name in the form that --subset takes, so the user can copy it from
  // there.
  for (const SubsetInfo& info : Subsets()) EXPECT_NE(r.err.find(info.name()), std::string::npos) << info.name();
}

// An export with the value of a FITS DATE card blanked, as two runs may fall in different seconds;
// only header cards are looked at (the primary header and the table's), never the table's data.
std::string WithoutFitsDate(std::string bytes) {
  constexpr std::size_t kCard = 80;
  int headersLeft = 2;
  // Stepping by cards stays aligned across the whole file, because FITS pads headers and data to
  // blocks of 2880 bytes, which is 36 cards. The count of END cards stops the scan after the
  // second header.
  for (std::size_t at = 0; headersLeft > 0 && at + kCard <= bytes.size(); at += kCard) {
    // Ten bytes hold the keyword and "= ", and the other 70 are overwritten with as many blanks.
    // The length does not change, so a difference in size between the two exports still shows.
    if (bytes.compare(at, 10, "DATE    = ") == 0) bytes.replace(at + 10, kCard - 10, kCard - 10, ' ');
    if (bytes.compare(at, 8, "END     ") == 0) --headersLeft;
  }
  return bytes;
}

TEST(ExportOutputTest, WritesTheSameBytesAsStandardOutputAndNoStrayFile) {
  const fs::path root = FixtureCatalogue();
  const fs::path outFolder = root / "out";
  fs::create_directory(outFolder);
  // The JSON target exists beforehand while the other two are new, so both replacing and creating
  // a file are covered.
  std::ofstream(outFolder / "galaxies.json") << "old content that is longer than nothing";

  // FITS is binary: every byte, NULs included, must pass unchanged.
  for (const std::string format : {"csv", "json", "fits"}) {
    SCOPED_TRACE(format);
    const fs::path target = outFolder / ("galaxies." + format);
    const ProcessResult toStdout = Kaldo(WithDir({"export", "--format", format}, root));
    const ProcessResult toFile =
        Kaldo(WithDir({"export", "--format", format, "--output", target.string()}, root));
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(WithoutFitsDate(ReadFile(target)), WithoutFitsDate(toStdout.out));
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(outFolder)) names.push_back(entry.path().filename().string());
  // directory_iterator gives the names in no particular order. The full list also shows that no
  // temporary file was left in the folder.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"galaxies.csv", "galaxies.fits", "galaxies.json"}));
}

struct FailedExportCase {
  const char* name;
  bool breakCatalogue;      // remove the first data file
  long fileSizeLimitBytes;  // makes the write fail part-way
  int status;
};

class FailedExportTest : public ::testing::TestWithParam<FailedExportCase> {};

// Both failures must have the same outcome for the user: the old content is intact and nothing
// else lies in the folder, whether the export failed before its first byte or in the middle of
// writing.
TEST_P(FailedExportTest, LeavesTheOldFileAndNoHalfFile) {
  const FailedExportCase& c = GetParam();
  const fs::path root = FixtureCatalogue();
  if (c.breakCatalogue) fs::remove(root / "data/KALDO_PGC.txt");
  const fs::path outFolder = root / "out";
  fs::create_directory(outFolder);
  const fs::path target = outFolder / "galaxies.csv";
  // The stream is a temporary, so it is closed at the end of this statement and "old" is in the
  // file before the command starts.
  std::ofstream(target) << "old";

  ProcessOptions options;
  options.fileSizeLimitBytes = c.fileSizeLimitBytes;
  const ProcessResult r = Kaldo(WithDir({"export", "--output", target.string()}, root), options);

  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_EQ(ReadFile(target), "old");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(outFolder)) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"galaxies.csv"});
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedExportTest,
    ::testing::Values(FailedExportCase{"CatalogueNotLoaded", true, 0, 3},
                      // The export is far larger than 4 KiB, so the write stops part-way.
                      FailedExportCase{"WriteFailsPartWay", false, 4096, 5}),
    [](const ::testing::TestParamInfo<FailedExportCase>& info) { return std::string(info.param.name); });

TEST(ExportOutputTest, MissingOutputFolderExitsWith5AndCreatesNothing) {
  const fs::path root = FixtureCatalogue();
  const fs::path target = root / "missing" / "galaxies.csv";
  const ProcessResult r = Kaldo(WithDir({"export", "--output", target.string()}, root));
  EXPECT_EQ(r.status, 5);
  EXPECT_NE(r.err.find(target.string()), std::string::npos) << r.err;
  // The command must not create the folder on its own, as a mistyped path would otherwise be
  // filled without notice.
  EXPECT_FALSE(fs::exists(root / "missing"));
}

// What --output leads to. Each case prepares the output folder, names the --output argument and
// returns the checks of the outcome, given what the same export writes to standard output.
using OutputCheck = std::function<void(const ProcessResult& r, const std::string& exported)>;

struct OutputCase {
  const char* name;
  // Runs before the command and returns the check that runs after it. The checks outlive this
  // call, so they must capture what they need by value and not refer to locals of `arrange`.
  std::function<OutputCheck(const fs::path& folder, std::string& output)> arrange;
  bool asAnotherUser = false;  // root writes to any file, so a refusal is shown for an ordinary user
};

// fs::status follows symbolic links, so for a link this is the mode of the file it leads to.
fs::perms Mode(const fs::path& file) { return fs::status(file).permissions(); }

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Reads what a FIFO holds once its writer has gone. Opened before the command runs, without
// blocking, so that the command's open does not wait for a reader; made large enough to take
// the whole export, so that the command never waits for this reader either.
class FifoReader {
 public:
  // A non-blocking open for reading succeeds at once, even while no writer exists. A blocking one
  // would wait here for a command that has not been started yet.
  explicit FifoReader(const fs::path& fifo) : fd_(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK)) {
    EXPECT_GE(fd_, 0) << std::strerror(errno);
    // The call returns the capacity that was set, which the kernel may round up, hence the
    // comparison with "at least" 1 MiB. If the export outgrew the pipe, the command would block,
    // because nobody reads until it has ended.
    EXPECT_GE(::fcntl(fd_, F_SETPIPE_SZ, 1 << 20), 1 << 20) << std::strerror(errno);
  }
  ~FifoReader() { ::close(fd_); }
  // A copy would close the same descriptor a second time.
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;

  std::string ReadAll() const {
    std::string text;
    char buffer[65536];
    // With the writer gone, read returns 0 once the pipe is empty. While a writer still had it
    // open, an empty pipe would give -1 and end the loop too, so this must be called after the
    // command has finished.
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
  }

 private:
  int fd_;
};

class ExportOutputTableTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(ExportOutputTableTest, KeepsWhatTheOutputIs) {
  const fs::path root = FixtureCatalogue();
  const fs::path folder = root / "out";
  fs::create_directory(folder);
  std::string output;
  const OutputCheck check = GetParam().arrange(folder, output);

  ProcessOptions options;
  // Running inside the output folder makes a relative name visible there: if "-" were taken for a
  // file name, the file would turn up in the list that the check compares.
  options.workingDirectory = folder;
  if (GetParam().asAnotherUser && ::geteuid() == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    // Without such a user the refusal cannot be shown when running as root, so the case is skipped
    // and not counted as passed.
    if (nobody == nullptr) GTEST_SKIP() << "running as root and no user \"nobody\" to run the command as";
    options.account = Account{nobody->pw_uid, nobody->pw_gid};
  }
  // The reference export goes to standard output under the test's own account and without the
  // special options, after `arrange` has set up the folder.
  const ProcessResult exported = Kaldo(WithDir({"export"}, root));
  ASSERT_EQ(exported.status, 0) << exported.err;
  const ProcessResult r = Kaldo(WithDir({"export", "--output", output}, root), options);
  check(r, exported.out);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, ExportOutputTableTest,
    ::testing::Values(
        OutputCase{"DashIsStandardOutput",
                   [](const fs::path& folder, std::string& output) -> OutputCheck {
                     output = "-";
                     return [folder](const ProcessResult& r, const std::string& exported) {
                       EXPECT_EQ(r.status, 0) << r.err;
                       EXPECT_EQ(r.out, exported);
                       EXPECT_EQ(NamesIn(folder), std::vector<std::string>{});
                     };
                   }},
        OutputCase{"SymbolicLinkStaysALinkToTheNewFile",
                   [](const fs::path& folder, std::string& output) -> OutputCheck {
                     std::ofstream(folder / "galaxies.csv") << "old";
                     // The link's target is relative, so reading the link back must give
                     // "galaxies.csv" and not a full path.
                     fs::create_symlink("galaxies.csv", folder / "latest.csv");
                     output = (folder / "latest.csv").string();
                     return [folder](const ProcessResult& r, const std::string& exported) {
                       EXPECT_EQ(r.status, 0) << r.err;
                       // Putting a new file in place of the --output name would turn the link into
                       // an ordinary file and leave the old data behind it. The new content must
                       // go to the file that the link names.
                       EXPECT_TRUE(fs::is_symlink(folder / "latest.csv"));
                       EXPECT_EQ(fs::read_symlink(folder / "latest.csv"), "galaxies.csv");
                       EXPECT_EQ(ReadFile(folder / "galaxies.csv"), exported);
                       EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"galaxies.csv", "latest.csv"}));
                     };
                   }},
        OutputCase{"PrivateFileStaysPrivate",
                   [](const fs::path& folder, std::string& output) -> OutputCheck {
                     std::ofstream(folder / "galaxies.csv") << "old";
                     fs::permissions(folder / "galaxies.csv", fs::perms::owner_read | fs::perms::owner_write);
                     output = (folder / "galaxies.csv").string();
                     return [folder](const ProcessResult& r, const std::string& exported) {
                       EXPECT_EQ(r.status, 0) << r.err;
                       EXPECT_EQ(ReadFile(folder / "galaxies.csv"), exported);
                       // A newly created file would get its mode from the process's defaults and
                       // could become readable by others, so the old file's mode must be carried
                       // over.
                       EXPECT_EQ(Mode(folder / "galaxies.csv"), fs::perms::owner_read | fs::perms::owner_write);
                     };
                   }},
        OutputCase{"ReadOnlyFileIsRefusedAndKept",
                   [](const fs::path& folder, std::string& output) -> OutputCheck {
                     // The folder is open to all, so only the file's own mode can refuse the write.
                     fs::permissions(folder, fs::perms::all);
                     std::ofstream(folder / "galaxies.csv") << "old";
                     fs::permissions(folder / "galaxies.csv",
                                     fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                     output = (folder / "galaxies.csv").string();
                     return [folder](const ProcessResult& r, const std::string&) {
                       EXPECT_EQ(r.status, 5);
                       // The whole message is compared, so standard error may hold nothing else:
                       // it names the file and the system's reason.
                       EXPECT_EQ(r.err, "kaldo: Cannot write file \"" + (folder / "galaxies.csv").string() +
                                            "\". Permission denied\n");
                       EXPECT_EQ(ReadFile(folder / "galaxies.csv"), "old");
                       EXPECT_EQ(Mode(folder / "galaxies.csv"),
                                 fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                       EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"galaxies.csv"});
                     };
                   },
                   true},
        OutputCase{"WritableFileInAFolderClosedToTheUserNamesTheFolder",
                   [](const fs::path& folder, std::string& output) -> OutputCheck {
                     std::ofstream(folder / "galaxies.csv") << "old";
                     // The file gets read and write permission for everyone (0666), and the folder
                     // then gets 0755. For another user the file could be written but no new file
                     // can be made beside it, so the message must name the folder as the cause.
                     fs::permissions(folder / "galaxies.csv", fs::perms::all & ~fs::perms::owner_exec &
                                                                  ~fs::perms::group_exec & ~fs::perms::others_exec);
                     fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                 fs::perms::others_read | fs::perms::others_exec);
                     output = (folder / "galaxies.csv").string();
                     return [folder](const ProcessResult& r, const std::string&) {
                       EXPECT_EQ(r.status, 5);
                       EXPECT_NE(r.err.find("Its folder \"" + folder.string() + "\" takes no new file beside it"),
                                 std::string::npos)
                           << r.err;
                       EXPECT_EQ(ReadFile(folder / "galaxies.csv"), "old");
                     };
                   },
                   true},
        OutputCase{"FifoIsWrittenInPlace",
                   [](const fs::path& folder, std::string& output) -> OutputCheck {
                     const fs::path fifo = folder / "galaxies.csv";
                     EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
                     // The reader is opened before the command runs. It is held by a shared
                     // pointer because std::function needs a copyable callable, and FifoReader
                     // cannot be copied.
                     auto reader = std::make_shared<FifoReader>(fifo);
                     output = fifo.string();
                     return [fifo, reader](const ProcessResult& r, const std::string& exported) {
                       EXPECT_EQ(r.status, 0) << r.err;
                       EXPECT_EQ(reader->ReadAll(), exported);
                       // A reader at the other end would get nothing if the pipe were replaced by
                       // an ordinary file, so it must still be a FIFO afterwards.
                       EXPECT_TRUE(fs::is_fifo(fifo));
                     };
                   }},
        OutputCase{"DevStdoutIsWrittenInPlace",
                   [](const fs::path&, std::string& output) -> OutputCheck {
                     output = "/dev/stdout";
                     return [](const ProcessResult& r, const std::string& exported) {
                       EXPECT_EQ(r.status, 0) << r.err;
                       EXPECT_EQ(r.out, exported);
                       // On Linux this name is itself a link to the process's own output. Treating
                       // it like a normal target to be replaced would remove the link for the
                       // whole system.
                       EXPECT_TRUE(fs::is_symlink("/dev/stdout"));
                     };
                   }}),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The data folder, loading failures, usage, help and version

struct DirCase {
  const char* name;
  // When this is true, no --dir is given at all and `dirFirst` has no effect.
  bool fromDataFolder;  // run inside the catalogue folder instead of naming it
  Args before;          // arguments before the folder option (if any)
  bool dirFirst;        // --dir before the command name
};

class DirTest : public ::testing::TestWithParam<DirCase> {};

TEST_P(DirTest, FindsTheCatalogueWhereverTheFolderIsGiven) {
  const DirCase& c = GetParam();
  const fs::path root = FixtureCatalogue();
  Args args = c.before;
  ProcessOptions options;
  if (c.fromDataFolder) {
    options.workingDirectory = root;
  } else if (c.dirFirst) {
    // Here the option stands before the command name, in the other branch after all of the
    // command's words. Both places must work.
    args.insert(args.begin(), {"--dir", root.string()});
  } else {
    args = WithDir(args, root);
  }
  const ProcessResult r = Kaldo(args, options);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, DirTest,
    ::testing::Values(DirCase{"WorkingDirectoryByDefault", true, {"show", "1"}, false},
                      DirCase{"AfterTheCommand", false, {"search", "pgc", "212"}, false},
                      DirCase{"BeforeTheCommand", false, {"subsets"}, true},
                      DirCase{"ExportAfterItsOptions", false, {"export", "--format", "json"}, false}),
    [](const ::testing::TestParamInfo<DirCase>& info) { return std::string(info.param.name); });

TEST(LoadFailureTest, MissingDataFileNamesItsFullPathAndExitsWith3) {
  const fs::path root = TestFolder();  // no data/ at all
  for (const Args& command : {Args{"show", "1"}, Args{"search", "pgc", "1"}, Args{"subsets"}, Args{"export"}}) {
    SCOPED_TRACE(command[0]);
    const ProcessResult r = Kaldo(WithDir(command, root));
    // Each command needs the catalogue, so each fails in the same way, with status 3 and no
    // output, before it looks for any galaxy.
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find((root / "data" / "KALDO_PGC.txt").string()), std::string::npos) << r.err;
  }
}

TEST(LoadFailureTest, RowTooShortForItsTypeCodeNamesFileAndLine) {
  const fs::path root = FixtureCatalogue();
  // Galaxy 5's row ends at column 10, before the type code: line 45 + 5 of the first file.
  std::ofstream(root / "data/KALDO_PGC.txt", std::ios::app) << "PGC0000005\n";
  const ProcessResult r = Kaldo(WithDir({"show", "1"}, root));
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "kaldo: Range check error: data/KALDO_PGC.txt, line 50 ends at column 10; its type code needs "
                   "column 44\n");
}

// A full catalogue of 4458 rows, damaged in the row of its last galaxy: loading fails with
// status 3, or that galaxy's texts fail with status 4; the message names file and line.
class DamagedCatalogue : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedCatalogue, MessageNamesFileAndLine) {
  const DamageCase& c = GetParam();
  const fs::path root = TestFolder();
  WriteCatalogue(root, std::vector<GalaxyRow>(kCatalogueSize));
  c.damage(root);

  // Galaxy 0 marks damage that already stops the loading, so any galaxy asked for gives the same
  // message. A real number means that loading succeeds and just that galaxy's texts fail.
  if (c.galaxy == 0) {
    const ProcessResult r = Kaldo(WithDir({"show", "1"}, root));
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "kaldo: " + c.message + "\n");
    return;
  }
  const ProcessResult shown = Kaldo(WithDir({"show", std::to_string(c.galaxy)}, root));
  EXPECT_EQ(shown.status, 4);
  EXPECT_EQ(shown.out, "");
  EXPECT_EQ(shown.err, "kaldo: the texts of galaxy " + std::to_string(c.galaxy) + " could not be built: " +
                           c.message + "\n");
  // The galaxy before the damaged one must still be shown, which proves that the fault stays
  // within its own row.
  const ProcessResult other = Kaldo(WithDir({"show", std::to_string(c.galaxy - 1)}, root));
  EXPECT_EQ(other.status, 0) << other.err;
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedCatalogue, ::testing::ValuesIn(DamageCases()),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// Sets an environment variable for the test's lifetime; the command runs with it.
class ScopedVariable {
 public:
  // The name is kept as a pointer, so it must outlive this object, as a string literal does. The
  // old value is copied before setenv runs, because the text that getenv points to may change with
  // that call.
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  // Restores the value from before, and removes the variable if there was none: an empty variable
  // would not be the same as an unset one. Later tests in this process, and the commands they
  // start, inherit the result.
  ~ScopedVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(CatalogueSearchTest, WithoutDirTheDataLocationsAreLookedInAfterTheWorkingDirectory) {
  const fs::path root = TestFolder();
  const fs::path work = root / "work";
  fs::create_directories(work);
  // Both variables point into the test's folder, so a catalogue installed on the machine cannot be
  // found and change the outcome.
  ScopedVariable dataHome("XDG_DATA_HOME", (root / "share").string());
  ScopedVariable dataDirs("XDG_DATA_DIRS", (root / "system").string());
  ProcessOptions inWork;
  inWork.workingDirectory = work;

  const ProcessResult none = Kaldo({"subsets"}, inWork);
  EXPECT_EQ(none.status, 3);
  EXPECT_EQ(none.out, "");
  // The message lists the folders in the order in which they are tried, each with where it comes
  // from, and ends with the way out.
  EXPECT_EQ(none.err, "kaldo: No KALDO catalogue was found: none of these folders holds data/KALDO_PGC.txt:\n"
                      "  " + work.string() + " (working directory)\n"
                      "  " + (root / "share/kaldo-explorer/catalogue").string() + " (XDG_DATA_HOME)\n"
                      "  " + (root / "system/kaldo-explorer/catalogue").string() + " (XDG_DATA_DIRS)\n"
                      "Give the catalogue's folder with --dir.\n");

  // The catalogue is put in the last of the three places, so finding it shows that the search goes
  // on past folders that hold none.
  WriteCatalogue(root / "system/kaldo-explorer/catalogue", FixtureRows());
  const ProcessResult found = Kaldo({"show", "1"}, inWork);
  EXPECT_EQ(found.status, 0) << found.err;
  EXPECT_EQ(found.out, Galaxy1Block());

  // A folder named with --dir is taken as it is, even where a catalogue could be found.
  const ProcessResult named = Kaldo(WithDir({"show", "1"}, work), inWork);
  // The catalogue under XDG_DATA_DIRS is still there at this point. Status 3 thus shows that a
  // wrong --dir is reported and not silently replaced by another catalogue.
  EXPECT_EQ(named.status, 3);
  EXPECT_NE(named.err.find((work / "data" / "KALDO_PGC.txt").string()), std::string::npos) << named.err;
}

struct UsageCase {
  const char* name;
  Args args;
};

class UsageTest : public ::testing::TestWithParam<UsageCase> {};

// Only the status and the presence of a message are checked, as the wording differs from mistake
// to mistake. Standard output must stay empty, so a pipe never receives a usage text as data.
TEST_P(UsageTest, ExitsWith2AndSaysWhyOnStandardError) {
  // Run inside a good catalogue folder, so that nothing but the command line can fail.
  ProcessOptions options;
  options.workingDirectory = FixtureCatalogue();
  const ProcessResult r = Kaldo(GetParam().args, options);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err, "");
}

// Class_E_ar is the name that the subsets command lists beside Class_E, and the export refuses it.
// An empty --output is a mistake too, while "-" means standard output.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, UsageTest,
    ::testing::Values(UsageCase{"NoCommand", {}},
                      UsageCase{"UnknownCommand", {"list"}},
                      UsageCase{"ShowWithoutGalaxy", {"show"}},
                      UsageCase{"ShowWithTwoGalaxies", {"show", "1", "2"}},
                      UsageCase{"SearchWithoutDesignation", {"search"}},
                      UsageCase{"SearchWithoutNumber", {"search", "ngc"}},
                      UsageCase{"ExportUnknownFormat", {"export", "--format", "xml"}},
                      UsageCase{"ExportUnknownSubset", {"export", "--subset", "Class_X"}},
                      UsageCase{"ExportSubsetByItsListName", {"export", "--subset", "Class_E_ar"}},
                      UsageCase{"ExportSubsetWithoutName", {"export", "--subset"}},
                      UsageCase{"ExportToAnEmptyName", {"export", "--output", ""}},
                      UsageCase{"UnknownOption", {"subsets", "--all"}},
                      UsageCase{"DirWithoutFolder", {"subsets", "--dir"}}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

// A full disk behind standard output fails every command that prints, as it fails export.
TEST(StandardOutputTest, AFullDeviceBehindItExitsWith5) {
  for (const Args& command : {Args{"show", "1"}, Args{"subsets"}, Args{"--help"}}) {
    // Bash takes the first word after the script as $0, here the command's path, and the rest as
    // "$@". With exec the shell is replaced, so the status is the command's own. Every write to
    // /dev/full fails as on a full disk.
    Args args{"-c", "exec \"$0\" \"$@\" > /dev/full", KaldoExecutable().string(), "--dir", FixtureCatalogue().string()};
    args.insert(args.end(), command.begin(), command.end());
    const ProcessResult r = RunProcess("/bin/bash", args);
    // The outputs are short and may sit in a buffer until the end, so the failure can come as late
    // as the last flush. A command that did not check it would report success.
    EXPECT_EQ(r.status, 5) << command.front() << ": " << r.err;
    EXPECT_NE(r.err.find("standard output"), std::string::npos) << r.err;
  }
}

TEST(HelpTest, VersionAndHelpSucceedWithoutACatalogue) {
  const ProcessResult version = Kaldo({"--version"});
  EXPECT_EQ(version.status, 0);
  // Just the start is compared, so what follows the licence's name may change without breaking the
  // test.
  EXPECT_EQ(version.out.rfind("kaldo 1.0.0.0\nLicence GPL-3.0-or-later: ", 0), 0u) << version.out;

  const ProcessResult help = Kaldo({"--help"});
  EXPECT_EQ(help.status, 0);
  // The last word is a piece of the table of exit statuses, with its two blanks, and ties the help
  // text to the status 4 that the tests above expect from show and search.
  for (const char* word : {"show", "search", "subsets", "export", "--dir", "Exit status", "4  show, search"}) {
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  }
  // --help after a command name gives that command's own options, and it too needs no catalogue.
  const ProcessResult exportHelp = Kaldo({"export", "--help"});
  EXPECT_EQ(exportHelp.status, 0);
  EXPECT_NE(exportHelp.out.find("--format"), std::string::npos);
  EXPECT_NE(exportHelp.out.find("--output"), std::string::npos);
}

}  // namespace
}  // namespace kaldo::testing
