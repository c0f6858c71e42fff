// Tables turned back into galaxies: the ones this program sent, remembered with their rows, and
// a VOTable read by URL and matched with the catalogue by its PGC numbers.
#include "samp/table_galaxies.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/field_text.h"
#include "samp/sent_tables.h"
#include "samp/subset_table.h"
#include "samp/table_errors.h"
#include "support/catalogue_fixture.h"

namespace kaldo::samp {
namespace {

using Rows = std::vector<std::optional<std::int32_t>>;

// Gives the first value under the key. A missing key and an empty value look the same to the
// caller.
std::string ParamOf(const Message& message, const std::string& key) {
  for (const auto& [name, value] : message.params)
    if (name == key) return value;
  return {};
}

// Galaxy n has PGC number 1000 + n; galaxy 4 shares galaxy 3's, and galaxy 5 has none.
std::unique_ptr<Catalogue> NumberedCatalogue() {
  auto cat = std::make_unique<Catalogue>();
  for (std::int32_t n = 1; n <= kCatalogueSize; ++n) {
    // Adding 1000000 and dropping the leading 1 pads the number to six digits: galaxy 1 gives
    // 1001001, then "001001" and PGC001001.
    const std::string pgc = "PGC" + std::to_string(1000000 + 1000 + n).substr(1);
    cat->PGC_ar[n] = FieldText(std::u16string(pgc.begin(), pgc.end()));
  }
  // Galaxy 4 loses its own number by this, so 1004 now belongs to no galaxy.
  cat->PGC_ar[4] = cat->PGC_ar[3];
  cat->PGC_ar[5] = FieldText(u"unknown");
  return cat;
}

class TableGalaxiesTest : public ::testing::Test {
 protected:
  std::unique_ptr<Catalogue> cat_ = NumberedCatalogue();
  // Built from the catalogue, so cat_ must stay declared before it.
  PgcIndex index_{*cat_};
  std::filesystem::path folder_ = testing::FreshFolder("table-galaxies");
};

// Checks both ends of the catalogue. The text "unknown" must yield no entry at all, neither under
// 1005 nor under 0.
TEST_F(TableGalaxiesTest, PgcIndexMatchesTheExportsNumbers) {
  EXPECT_EQ(index_.Galaxy(1001), 1);
  EXPECT_EQ(index_.Galaxy(1000 + kCatalogueSize), kCatalogueSize);
  EXPECT_EQ(index_.Galaxy(1003), 3) << "the lower of two galaxies with one number";
  EXPECT_EQ(index_.Galaxy(1005), std::nullopt);
  EXPECT_EQ(index_.Galaxy(0), std::nullopt);
}

TEST_F(TableGalaxiesTest, ATableSentIsFoundByItsIdOrFileAndReadsBackToItsGalaxies) {
  SentTables sent;
  // Out of numerical order on purpose: the rows must come back in the order sent, since a row
  // number is all another tool may report.
  const std::vector<std::int32_t> galaxies{9, 2, 4458, 7};
  const Message message = WriteGalaxiesTable(*cat_, galaxies, {"kaldo-test", "KALDO test", "test"}, folder_, &sent);
  const std::string tableId = ParamOf(message, "table-id");
  const std::string url = ParamOf(message, "url");
  const std::string path = url.substr(std::string("file://localhost").size());
  const Rows expected{9, 2, 4458, 7};

  // The id alone is enough, and so is the URL in each of three spellings of the same file. An id
  // not known does not stop the search by URL.
  for (const auto& [id, address] : std::vector<std::pair<std::string, std::string>>{
           {tableId, ""}, {"", url}, {"", "file://" + path}, {"", "file:" + path}, {"other", url}}) {
    const std::optional<TableGalaxies> found = sent.Find(id, address);
    ASSERT_TRUE(found) << id << " " << address;
    EXPECT_EQ(found->rows, expected);
  }
  EXPECT_FALSE(sent.Find("kaldo-other", "file:///tmp/other.vot"));
  EXPECT_FALSE(sent.Find("", ""));

  // The table as another tool reads it: its pgc_number column leads to the same galaxies.
  const TableGalaxies read = ReadTableGalaxies(url, index_, TableLimits{});
  EXPECT_EQ(read.rows, expected);
  // A message names the table it is about by either; without a table sent the file is read.
  EXPECT_EQ(TableNamed(sent, tableId, "", index_, TableLimits{}).rows, expected);
  // An empty record of sent tables leaves the file as the one source of the rows.
  EXPECT_EQ(TableNamed(SentTables{}, "topcat-1", url, index_, TableLimits{}).rows, expected);
  try {
    // Neither a known id nor a URL to read: the error has to quote the id.
    TableNamed(sent, "topcat-1", "", index_, TableLimits{});
    ADD_FAILURE() << "a table nobody sent was found";
  } catch (const TableReadError& e) {
    EXPECT_NE(std::string(e.what()).find("\"topcat-1\""), std::string::npos) << e.what();
  }
}

// Galaxy 3 is row 2 of the first table and row 0 of the second, counted from 0, and the later
// table wins. Galaxy 2 is in the first alone, so the search goes back to it; galaxy 5 was never
// sent.
TEST_F(TableGalaxiesTest, TheLastTableSentWithAGalaxyGivesItsRow) {
  SentTables sent;
  const Message first = WriteGalaxiesTable(*cat_, {1, 2, 3}, {"kaldo-a", "A", "a"}, folder_, &sent);
  const Message second = WriteGalaxiesTable(*cat_, {3, 4}, {"kaldo-b", "B", "b"}, folder_, &sent);
  const std::optional<SentRow> three = sent.LastRowOf(3);
  ASSERT_TRUE(three);
  EXPECT_EQ(three->tableId, ParamOf(second, "table-id"));
  EXPECT_EQ(three->url, ParamOf(second, "url"));
  EXPECT_EQ(three->row, 0);
  const std::optional<SentRow> two = sent.LastRowOf(2);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->tableId, ParamOf(first, "table-id"));
  EXPECT_EQ(two->row, 1);
  EXPECT_FALSE(sent.LastRowOf(5));
}

TEST_F(TableGalaxiesTest, RecordsAndLooksUpFromSeveralThreadsAtOnce) {
  SentTables sent;
  std::thread writer([&] {
    for (int k = 0; k < 50; ++k)
      sent.Remember({"table.load.votable", {{"table-id", "t" + std::to_string(k)}, {"url", "file:///t"}}}, {k + 1});
  });
  // What these calls return depends on how far the writer has come, so nothing is checked until it
  // is joined. By then t49 is recorded, with galaxy 50.
  for (int k = 0; k < 50; ++k) {
    sent.Find("t0", "");
    sent.LastRowOf(1);
  }
  writer.join();
  EXPECT_EQ(sent.Find("t49", "")->rows, (Rows{50}));
}

TEST_F(TableGalaxiesTest, AForeignTableNamesGalaxiesByPgcAndCountsTheRowsThatNameNone) {
  std::ofstream(folder_ / "foreign.vot")
      << "<VOTABLE><RESOURCE><TABLE><FIELD name=\"PGC\" datatype=\"int\"/><DATA><TABLEDATA>"
         "<TR><TD>1010</TD></TR><TR><TD>999999</TD></TR><TR><TD>1003</TD></TR><TR><TD/></TR>"
         "<TR><TD>1010</TD></TR><TR><TD>1001</TD></TR>"
         "</TABLEDATA></DATA></TABLE></RESOURCE></VOTABLE>";
  const std::string url = "file://" + (folder_ / "foreign.vot").string();
  const TableGalaxies table = ReadTableGalaxies(url, index_, TableLimits{});
  // 1010 is galaxy 10 and 1003 is galaxy 3, the lower of the two that share it. 999999 and the
  // empty cell match none but keep their rows, so that row numbers still fit the sender's table.
  EXPECT_EQ(table.rows, (Rows{10, std::nullopt, 3, std::nullopt, 10, 1}));
  EXPECT_EQ(table.Unmatched(), 2U);
  // Each galaxy once, in the order of its first row: the second 1010 adds nothing.
  EXPECT_EQ(table.Galaxies(), (std::vector<std::int32_t>{10, 3, 1}));
  EXPECT_EQ(table.GalaxyOfRow(5), 1);
  // A row that exists but names no galaxy is an empty result, not an error.
  EXPECT_EQ(table.GalaxyOfRow(1), std::nullopt);
  // Rows 5, 1, 0 and 4 lead to 1, none, 10 and 10 again, which leaves 1 and 10 in the order asked.
  const std::vector<std::int64_t> rowList{5, 1, 0, 4};
  EXPECT_EQ(table.GalaxiesOfRows(rowList), (std::vector<std::int32_t>{1, 10}));

  // The six rows are 0 to 5, so 6 is the first past the end. The blank after the number in the
  // expected text keeps "Row 6" from matching "Row 60".
  for (const std::int64_t row : {std::int64_t{-1}, std::int64_t{6}, std::int64_t{1'000'000'000}}) {
    try {
      table.GalaxyOfRow(row);
      ADD_FAILURE() << "row " << row << " was found";
    } catch (const TableRowError& e) {
      EXPECT_NE(std::string(e.what()).find("Row " + std::to_string(row) + " "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(url), std::string::npos) << e.what();
    }
    // One bad row fails the whole list, although row 0 is good.
    const std::vector<std::int64_t> withBadRow{0, row};
    EXPECT_THROW(table.GalaxiesOfRows(withBadRow), TableRowError);
  }

  TableLimits fewRows;
  // Six rows against a limit of five: the table is refused, not cut short.
  fewRows.maxRows = 5;
  EXPECT_THROW(ReadTableGalaxies(url, index_, fewRows), TableSizeError);
  EXPECT_THROW(ReadTableGalaxies("http://192.0.2.2/foreign.vot", index_, TableLimits{}), TableUrlError);
}

}  // namespace
}  // namespace kaldo::samp
