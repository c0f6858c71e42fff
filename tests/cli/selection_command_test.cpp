// The selection options of the built kaldo command: the subsets given once per group make an
// intersection, ranges and the sort order the export, and every malformed option is a usage error
// of each subcommand that takes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "export_reader.h"
#include "process_runner.h"
#include "support/catalogue_fixture.h"
#include "support/mixed_type_catalogue.h"

namespace kaldo::testing {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

ProcessResult Kaldo(Args args, const fs::path& root) {
  args.push_back("--dir");
  args.push_back(root.string());
  return RunProcess(KaldoExecutable(), args);
}

// Reads the "number" column of an export in row order, so comparing the result checks the order as
// well as the members. The format must be the one the command was run with.
std::vector<std::string> ExportedNumbers(const std::string& format, const ProcessResult& r, std::string* name = nullptr) {
  const ExportTable table = ReadExport(format, r.out);
  if (name != nullptr) *name = table.name;
  std::vector<std::string> numbers;
  // A cell without a value becomes an empty entry and keeps its place, so it shows up as a
  // mismatch rather than a shorter list.
  for (const ExportRowCells& row : table.rows) numbers.push_back(row.at("number").value_or(""));
  return numbers;
}

struct IntersectionCase {
  const char* name;
  std::string format;
  std::vector<SubsetId> subsets;
  std::string tableName;  // VOTable only
};

class IntersectionExportTest : public ::testing::TestWithParam<IntersectionCase> {};

// Works out the expected members from the fixture's type codes, apart from the command's own
// selection, and compares them with the export in catalogue order.
TEST_P(IntersectionExportTest, WritesExactlyTheGalaxiesWhoseCodesMatchEveryGroup) {
  const IntersectionCase& c = GetParam();
  Args args{"export", "--format", c.format};
  for (SubsetId subset : c.subsets) {
    args.push_back("--subset");
    args.emplace_back(InfoOf(subset).name());
  }
  const ProcessResult r = Kaldo(args, MixedTypeCatalogue());
  ASSERT_EQ(r.status, 0) << r.err;

  std::vector<std::string> expected;
  for (std::int32_t g = 1; g <= kCatalogueSize; ++g) {
    const std::string code = MixedTypeCode(g);
    bool member = true;
    for (SubsetId subset : c.subsets) {
      const SubsetInfo& info = InfoOf(subset);
      // codePosition counts from 1 and the string index from 0, so position 1 is code[0]. A galaxy
      // stays a member only while the code matches for every subset.
      member = member && code[static_cast<std::size_t>(info.codePosition - 1)] == static_cast<char>(info.codeChar);
    }
    if (member) expected.push_back(std::to_string(g));
  }
  // With no expected galaxy, an export without rows would pass and prove nothing.
  ASSERT_FALSE(expected.empty()) << "the case chooses no galaxy of the fixture";
  std::string tableName;
  EXPECT_EQ(ExportedNumbers(c.format, r, &tableName), expected);
  EXPECT_EQ(tableName, c.tableName);
}

// ThreeGroups gives its subsets as stage, class, family, yet expects the name in the order class,
// family, stage: the table name must not follow the order of the options. The case names become
// part of the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Groups, IntersectionExportTest,
    ::testing::Values(
        IntersectionCase{"FamilyBStageC", "csv", {SubsetId::Family_B, SubsetId::Stage_c}, ""},
        IntersectionCase{"ThreeGroups", "votable", {SubsetId::Stage_b, SubsetId::Class_S, SubsetId::Family_A},
                         "KALDO_Class_S_Family_A_Stage_b"},
        IntersectionCase{"FourGroups", "json",
                         {SubsetId::Class_S, SubsetId::Family_B, SubsetId::Variety_rs, SubsetId::Stage_b}, ""}),
    [](const ::testing::TestParamInfo<IntersectionCase>& info) { return std::string(info.param.name); });

// Galaxies 1 to 5 with distinct magnitudes and distances of 65, 33, 98, 130 and 163 Mly (5 has no
// magnitude); the catalogue's other rows are missing, so none of their values lies in a range.
fs::path ValuesCatalogue() {
  std::vector<GalaxyRow> rows(5);
  // Galaxies 3 and 4 share 11.00, which gives the sorting cases a tie to keep in catalogue order.
  const char* btmag[] = {" 12.00", " 10.50", " 11.00", " 11.00", "-99.99"};
  // The file holds megaparsecs while the options take millions of light years: 20.00 times about
  // 3.26 gives the 65 of galaxy 1.
  const char* dcom[] = {"   20.00", "   10.00", "   30.00", "   40.00", "   50.00"};
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // The fixed zeros suit one-digit numbers only; a tenth row would need one zero fewer.
    rows[k].pgc = "PGC000000" + std::to_string(k + 1);
    rows[k].btmag = btmag[k];
    // All three distance columns get the same value, so the expected results do not depend on
    // which one the command reads.
    rows[k].dcom = rows[k].dlum = rows[k].ddiam = dcom[k];
  }
  fs::path root = FreshFolder("selection-values");
  WriteCatalogue(root, rows);
  return root;
}

struct OrderCase {
  const char* name;
  Args options;
  std::vector<std::string> numbers;
};

class SelectionOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SelectionOrderTest, ExportsTheMembersInTheSelectionsOrder) {
  // Built by the first case to run in a process and shared by the later ones.
  static const fs::path root = ValuesCatalogue();
  Args args{"export"};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  const ProcessResult r = Kaldo(args, root);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ExportedNumbers("csv", r), GetParam().numbers);
}

// Both ends of a range belong to it: 10.5:11 takes galaxy 2 at 10.50 as well as 3 and 4 at 11.00.
// Descending order is not the ascending one reversed, since the tie stays 3, 4 and galaxy 5,
// without a magnitude, stays last. In the last case 50:140 keeps 65, 98 and 130 Mly, which sort
// downwards to galaxies 4, 3, 1.
INSTANTIATE_TEST_SUITE_P(
    Options, SelectionOrderTest,
    ::testing::Values(
        OrderCase{"MagnitudeRangeInCatalogueOrder", {"--btmag", "10.5:11"}, {"2", "3", "4"}},
        OrderCase{"OpenEndedRange", {"--btmag", "11.5:"}, {"1"}},
        OrderCase{"SortByMagnitudeTiesInCatalogueOrder", {"--distance", ":200", "--sort", "btmag"}, {"2", "3", "4", "1", "5"}},
        OrderCase{"SortDescendingMissingLast", {"--distance", ":200", "--sort", "btmag:desc"}, {"1", "3", "4", "2", "5"}},
        OrderCase{"RangeAndSortTogether", {"--distance", "50:140", "--sort", "distance:desc"}, {"4", "3", "1"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

struct UsageCase {
  const char* name;
  Args options;
  std::string message;  // a part of standard error
};

class SelectionUsageTest : public ::testing::TestWithParam<UsageCase> {};

// Runs each malformed selection through both commands, which must agree on the status and the
// message. No hub is started, so samp send-table has to report the bad option without one.
TEST_P(SelectionUsageTest, IsAUsageErrorOfEverySubcommandThatTakesASelection) {
  static const fs::path root = ValuesCatalogue();
  for (const Args& command : {Args{"export"}, Args{"samp", "send-table"}}) {
    Args args = command;
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const ProcessResult r = Kaldo(args, root);
    EXPECT_EQ(r.status, 2) << command[0];
    // The error must come before any part of an export is written.
    EXPECT_EQ(r.out, "") << command[0];
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << command[0] << ": " << r.err;
  }
}

// Each message is the part that helps the user: for an unknown subset it is a valid name, Stage_m,
// which was not typed and so must be offered by the command. Either end of a range may be left
// out, but not both, and a single number such as 12 is not taken as a range.
INSTANTIATE_TEST_SUITE_P(
    Options, SelectionUsageTest,
    ::testing::Values(
        UsageCase{"TwoSubsetsOfOneGroup", {"--subset", "Family_B", "--subset", "Family_A"}, "choose one subset per group"},
        UsageCase{"UnknownSubset", {"--subset", "Family_C"}, "Stage_m"},
        UsageCase{"RangeWithoutColon", {"--btmag", "12"}, "--btmag"},
        UsageCase{"RangeEndNotANumber", {"--distance", "ten:20"}, "'ten' is not a number"},
        UsageCase{"RangeWithNeitherEnd", {"--diameter", ":"}, "--diameter"},
        UsageCase{"RangeUpsideDown", {"--diameter", "30:20"}, "minimum above its maximum"},
        UsageCase{"UnknownSortKey", {"--sort", "size"}, "--sort"},
        UsageCase{"UnknownSortDirection", {"--sort", "btmag:up"}, "asc or desc"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kaldo::testing
