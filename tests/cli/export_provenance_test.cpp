// Where an export says it comes from: the first line of its description says "synthetic" exactly
// when the data files' headers call the data a synthetic sample, and then no export names the
// published article as its source; CSV and JSON say it only when asked (--comments), and
// otherwise stay as they were, byte for byte.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/catalogue_reference.h"
#include "process_runner.h"
#include "support/catalogue_fixture.h"

namespace kaldo::testing {
namespace {

namespace fs = std::filesystem;

// The middle line is a bare "#", so the tests also see how an empty header line travels: it stays
// "#" among the CSV comments and becomes an empty line inside the VOTable's data_file INFO.
const std::vector<std::string> kSyntheticHeader{
    "# KALDO sample catalogue -- SYNTHETIC DATA, NOT THE REAL CATALOGUE",
    "#",
    "# Every galaxy in this file is invented.",
};

// Works only inside a running test, since googletest has no current_test_info elsewhere. The suite
// and test names go into the folder name, so two tests do not share a folder, and the
// parameterized cases count as different tests.
fs::path Catalogue(bool synthetic) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path root = FreshFolder(std::string("provenance-") + info->test_suite_name() + "-" + info->name());
  // The second galaxy differs from the default row in its type code alone. Both are spirals, which
  // is why the JSON test expects two galaxies from Class_S.
  GalaxyRow spiral;
  spiral.type = ".SAS5..";
  WriteCatalogue(root, {GalaxyRow{}, spiral});
  if (synthetic) WriteHeaderComments(root, kSyntheticHeader);
  return root;
}

// The fixture's two galaxies are its spirals; the rest of the 4458 rows are missing. Writing
// those too would only make the tests slow under the sanitizers.
ProcessResult Export(const fs::path& root, std::vector<std::string> args) {
  // The folder option goes before the command name: {"--format", "csv"} becomes --dir ROOT export
  // --format csv, and then the default subset follows at the end.
  args.insert(args.begin(), {"--dir", root.string(), "export"});
  // A test that names its own subset keeps it, so the command line never holds two --subset
  // options from here.
  if (std::find(args.begin(), args.end(), "--subset") == args.end()) args.insert(args.end(), {"--subset", "Class_S"});
  return RunProcess(KaldoExecutable(), args);
}

// True when `text` is `shape` with a digit wherever `shape` has '9'.
bool HasShape(std::string_view text, std::string_view shape) {
  // The lengths are compared first, because the loop indexes `text` with positions of `shape`.
  if (text.size() != shape.size()) return false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    // A '9' in the shape accepts any digit, so the shape cannot ask for a literal 9. The cast is
    // needed because isdigit is undefined for negative char values, which bytes outside ASCII can
    // have.
    if (shape[k] == '9' ? !std::isdigit(static_cast<unsigned char>(text[k])) : text[k] != shape[k]) return false;
  }
  return true;
}

// Both line-break characters end the line, so a CRLF leaves no carriage return behind. Without a
// line break find_first_of gives npos and the whole text is returned.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

// The first line of the description each format gives.
std::string DescriptionHeadline(const std::string& format, const std::string& out) {
  // In CSV the headline is the first comment line, and the two characters "# " are cut from its
  // front.
  if (format == "csv") return FirstLine(out).substr(2);
  if (format == "json") return nlohmann::json::parse(out)["provenance"]["description"];
  if (format == "ecsv") {
    // The table's meta, where the YAML header writes the description as a quoted text.
    const std::string key = "\n#   description: \"";
    // The key begins with a line feed, so it matches at the start of a header line and not in the
    // middle of some other text.
    const std::size_t start = out.find(key);
    if (start == std::string::npos) return "(no description)";
    const std::string line = FirstLine(out.substr(start + key.size()));
    // The last character of the line is the closing quotation mark. YAML escapes within the text
    // are left as written.
    return line.substr(0, line.size() - 1);
  }
  pugi::xml_document doc;
  if (!doc.load_string(out.c_str())) return "(no XML)";
  // The path asks for a DESCRIPTION directly under TABLE, so the description of a column does not
  // match. A missing node gives an empty text, not a crash.
  return FirstLine(doc.select_node("//TABLE/DESCRIPTION").node().text().get());
}

struct HeadlineCase {
  const char* name;
  // The format must be the second entry, because the test reads it from there to choose how the
  // headline is found.
  std::vector<std::string> args;
  // Chooses the catalogue to export and, with it, which of the two sets of expectations applies.
  bool synthetic;
};

class ProvenanceHeadlineTest : public ::testing::TestWithParam<HeadlineCase> {};

TEST_P(ProvenanceHeadlineTest, SaysSyntheticOnlyWhenTheHeadersDoAndThenCitesNoArticle) {
  const HeadlineCase& c = GetParam();
  const ProcessResult r = Export(Catalogue(c.synthetic), c.args);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string headline = DescriptionHeadline(c.args.at(1), r.out);
  if (c.synthetic) {
    // The search is for lower case, while the header says "SYNTHETIC", so a headline that merely
    // repeated the header would not pass.
    EXPECT_NE(headline.find("synthetic"), std::string::npos) << headline;
    EXPECT_EQ(r.out.find(kCatalogueReference), std::string::npos);
    EXPECT_EQ(r.out.find(kCatalogueArticleAddress), std::string::npos);
  } else {
    EXPECT_EQ(headline, kCatalogueReference);
    // The longer phrase is needed because the bare word also occurs for plain files, as the name
    // of the field in "synthetic": false.
    EXPECT_EQ(r.out.find("synthetic sample"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ProvenanceHeadlineTest,
    ::testing::Values(HeadlineCase{"CsvOfASample", {"--format", "csv", "--comments"}, true},
                      HeadlineCase{"CsvOfPlainFiles", {"--format", "csv", "--comments"}, false},
                      HeadlineCase{"JsonOfASample", {"--format", "json", "--comments"}, true},
                      HeadlineCase{"JsonOfPlainFiles", {"--format", "json", "--comments"}, false},
                      HeadlineCase{"EcsvOfASample", {"--format", "ecsv"}, true},
                      HeadlineCase{"EcsvOfPlainFiles", {"--format", "ecsv"}, false},
                      HeadlineCase{"VOTableOfASample", {"--format", "votable"}, true},
                      HeadlineCase{"VOTableOfPlainFiles", {"--format", "votable"}, false}),
    [](const ::testing::TestParamInfo<HeadlineCase>& info) { return std::string(info.param.name); });

TEST(ProvenanceCommentsTest, CsvCommentLinesComeBeforeAnUnchangedTable) {
  const fs::path root = Catalogue(true);
  const ProcessResult plain = Export(root, {"--subset", "Stage_c"});
  const ProcessResult commented = Export(root, {"--subset", "Stage_c", "--comments"});
  ASSERT_EQ(commented.status, 0) << commented.err;
  EXPECT_TRUE(plain.out.starts_with("number,pgc_field,"));

  std::istringstream lines(commented.out);
  std::string line;
  std::vector<std::string> comments;
  std::size_t commentBytes = 0;
  // The loop ends at the column line, the first without '#'. getline removes the line feed but
  // leaves the carriage return, so each comment counts as its size plus one byte. The sum is then
  // the exact offset of the table.
  while (std::getline(lines, line) && line.starts_with('#')) {
    EXPECT_TRUE(line.ends_with('\r')) << line;
    commentBytes += line.size() + 1;
    comments.push_back(line.substr(0, line.size() - 1));
  }
  EXPECT_EQ(commented.out.substr(commentBytes), plain.out);
  // Comment 0 is the description, which the headline test covers. Comments 1 to 6 are the named
  // values, and the data files' own headers start at 7.
  const std::vector<std::string> named(comments.begin() + 1, comments.begin() + 7);
  EXPECT_EQ(named[0], "# program: kaldo");
  // "# version: " is 11 characters long, so the check for digits and dots starts at index 11, and
  // a size above 11 means that the version is not empty.
  EXPECT_TRUE(named[1].starts_with("# version: ") && named[1].size() > 11 &&
              named[1].find_first_not_of("0123456789.", 11) == std::string::npos)
      << named[1];
  EXPECT_TRUE(HasShape(named[2], "# date: 9999-99-99T99:99:99Z")) << named[2];
  EXPECT_EQ(named[3], "# catalogue_folder: " + root.string());
  EXPECT_EQ(named[4], "# selection: Stage: c");
  EXPECT_EQ(named[5], "# synthetic: true");
  EXPECT_EQ(comments.at(7), "# data/KALDO_PGC.txt says:");
  EXPECT_EQ(comments.at(8), "#   KALDO sample catalogue -- SYNTHETIC DATA, NOT THE REAL CATALOGUE");
  EXPECT_EQ(comments.at(9), "#");
}

TEST(ProvenanceCommentsTest, JsonObjectHoldsTheProvenanceAndTheUnchangedArray) {
  const fs::path root = Catalogue(false);
  const ProcessResult plain = Export(root, {"--format", "json", "--sort", "btmag:desc"});
  const ProcessResult commented = Export(root, {"--format", "json", "--sort", "btmag:desc", "--comments"});
  ASSERT_EQ(commented.status, 0) << commented.err;
  EXPECT_TRUE(plain.out.starts_with("[\n  {\"number\":"));

  // The ordered type keeps the keys as they stand in the text. Plain nlohmann::json would sort
  // them and put "galaxies" before "provenance".
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(commented.out);
  ASSERT_TRUE(doc.is_object());
  EXPECT_EQ(doc.begin().key(), "provenance");
  EXPECT_EQ(doc["galaxies"], nlohmann::ordered_json::parse(plain.out));
  const nlohmann::ordered_json& provenance = doc["provenance"];
  EXPECT_EQ(provenance["program"], "kaldo");
  EXPECT_EQ(provenance["catalogue_folder"], root.string());
  // "Class: Spirals" comes from the subset that Export adds, as this test names none.
  EXPECT_EQ(provenance["selection"], "Class: Spirals, sorted by btmag descending");
  EXPECT_EQ(doc["galaxies"].size(), 2u);
  EXPECT_EQ(provenance["synthetic"], false);
  EXPECT_EQ(provenance["data_files"].size(), 3u);
  EXPECT_EQ(provenance["data_files"]["data/KALDO_PGC.txt"], nlohmann::ordered_json::array());
}

TEST(ProvenanceVOTableTest, InfosNameTheProgramSelectionAndDataFiles) {
  const fs::path root = Catalogue(true);
  const ProcessResult r = Export(root, {"--format", "votable", "--subset", "Class_S"});
  ASSERT_EQ(r.status, 0) << r.err;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(r.out.c_str()));
  std::vector<std::pair<std::string, std::string>> infos;
  for (const pugi::xpath_node info : doc.select_nodes("//TABLE/INFO")) {
    infos.emplace_back(info.node().attribute("name").value(), info.node().attribute("value").value());
  }
  // Nine is six named values, with "synthetic" last at index 5, and then one INFO for each of the
  // three data files. The version and the date are left uncompared here, as they change.
  ASSERT_EQ(infos.size(), 9u);
  EXPECT_EQ(infos[0], (std::pair<std::string, std::string>{"program", "kaldo"}));
  EXPECT_EQ(infos[3], (std::pair<std::string, std::string>{"catalogue_folder", root.string()}));
  EXPECT_EQ(infos[4], (std::pair<std::string, std::string>{"selection", "Class: Spirals"}));
  EXPECT_EQ(infos[5], (std::pair<std::string, std::string>{"synthetic", "true"}));
  EXPECT_EQ(infos[8], (std::pair<std::string, std::string>{"data_file", "data/KALDO_HyperLeda.txt"}));
  // The header's lines lose their "#" and the blank after it and are joined by line feeds, so the
  // bare "#" shows as two line feeds in a row.
  EXPECT_STREQ(doc.select_node("//TABLE/INFO[@name='data_file']").node().text().get(),
               "KALDO sample catalogue -- SYNTHETIC DATA, NOT THE REAL CATALOGUE\n\nEvery galaxy in this file is invented.");
  EXPECT_FALSE(doc.select_node("//TABLE/LINK"));
}

}  // namespace
}  // namespace kaldo::testing
