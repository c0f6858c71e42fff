// What an export says of where it comes from: the data files' own description of themselves,
// whether they call themselves a synthetic sample, and a date in UTC.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "catalogue/catalogue_reference.h"
#include "export/provenance.h"
#include "support/catalogue_fixture.h"

namespace kaldo::exports {
namespace {

using std::chrono::sys_days;
using namespace std::chrono_literals;

// The two bare "#" lines before "# Columns" and the spaces after "invented." are deliberate: the
// expected prose has neither, while the single "#" after the title must survive as an empty line.
const std::vector<std::string> kSampleHeader{
    "# KALDO sample catalogue -- SYNTHETIC DATA, NOT THE REAL CATALOGUE",
    "#",
    "#   Every galaxy in this file is invented.  ",
    "#",
    "#",
    "# Columns  Label    Content",
    "#   1- 10  PGC      PGC designation",
};

TEST(ProvenanceTest, SampleHeadersMakeASyntheticProvenanceWithTheirProseUpToTheColumnTable) {
  const auto root = testing::FreshFolder("provenance-sample");
  testing::WriteCatalogue(root, {testing::GalaxyRow{}});
  // All three data files must end up with this header, since the loop below expects the same prose
  // from each.
  testing::WriteHeaderComments(root, kSampleHeader);

  const Provenance provenance = DescribeExport(root, "kaldo", "1.0.0.0", "Stage: c");

  EXPECT_TRUE(provenance.synthetic);
  const std::string headline = ProvenanceHeadline(provenance);
  EXPECT_NE(headline.find("synthetic"), std::string::npos) << headline;
  // Invented data must not be presented under the published catalogue's citation.
  EXPECT_EQ(headline.find(kCatalogueReference), std::string::npos) << headline;
  // An assertion that stops the test, because the next line indexes element 1.
  ASSERT_EQ(provenance.dataFiles.size(), 3u);
  EXPECT_EQ(provenance.dataFiles[1].file, "data/KALDO_coord_redshift.txt");
  // Seven header lines come down to three: the marker and its padding are stripped, and everything
  // from "# Columns" on is left out.
  const std::vector<std::string> prose{"KALDO sample catalogue -- SYNTHETIC DATA, NOT THE REAL CATALOGUE", "",
                                       "Every galaxy in this file is invented."};
  for (const DataFileDescription& file : provenance.dataFiles) EXPECT_EQ(file.lines, prose) << file.file;
  EXPECT_EQ(provenance.catalogueFolder, root.string());
  // Positions 5 and 6 are part of what is checked, so an item inserted before them fails here;
  // at() throws if the list is too short.
  EXPECT_EQ(ProvenanceItems(provenance).at(5), (std::pair<std::string, std::string>{"selection", "Stage: c"}));
  EXPECT_EQ(ProvenanceItems(provenance).at(6), (std::pair<std::string, std::string>{"synthetic", "true"}));
}

TEST(ProvenanceTest, HeadersWithoutTheNoteCiteThePublishedCatalogue) {
  // The fixture's headers hold no comment at all: no description, and nothing said of synthetic data.
  const auto root = testing::FreshFolder("provenance-plain");
  testing::WriteCatalogue(root, {testing::GalaxyRow{}});
  const Provenance provenance = DescribeExport(root, "kaldo", "1.0.0.0", "whole catalogue");
  EXPECT_FALSE(provenance.synthetic);
  EXPECT_EQ(ProvenanceHeadline(provenance), kCatalogueReference);
  for (const DataFileDescription& file : provenance.dataFiles) EXPECT_TRUE(file.lines.empty()) << file.file;
}

TEST(ProvenanceTest, UnreadableFilesDescribeNothing) {
  // The "absent" subfolder is not created, so there is no data file to open; DescribeExport must
  // still return, as an exception would fail the test.
  const Provenance provenance = DescribeExport(testing::FreshFolder("provenance-none") / "absent", "kaldo", "1", "");
  EXPECT_FALSE(provenance.synthetic);
  for (const DataFileDescription& file : provenance.dataFiles) EXPECT_TRUE(file.lines.empty()) << file.file;
}

TEST(ProvenanceTest, DateIsUtcIso8601ToTheSecond) {
  // The 900 ms must be cut off, not rounded up to 08, and the single-digit day, hour, minute and
  // second must be padded with zeros.
  const auto time = sys_days{std::chrono::year{2026} / 12 / 8} + 9h + 5min + 7s + 900ms;
  EXPECT_EQ(UtcIsoDate(time), "2026-12-08T09:05:07Z");
}

}  // namespace
}  // namespace kaldo::exports
