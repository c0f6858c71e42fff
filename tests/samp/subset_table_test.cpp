// The table a subset is sent as: a VOTable file of its own whose TABLE has an ID (tools that check
// VOTables warn without one), the name a receiving tool shows, and the provenance of an export,
// read from the folder the catalogue was loaded from.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <string>

#include "catalogue/read_data.h"
#include "samp/subset_table.h"
#include "support/catalogue_fixture.h"

namespace kaldo::samp {
namespace {

TEST(SubsetTableTest, TheSentTableHasTheLabelsIdNameAndProvenance) {
  const auto folder = testing::FreshFolder("subset-table");
  testing::GalaxyRow spiral;
  spiral.type = ".SAS5..";
  testing::WriteCatalogue(folder / "catalogue", {spiral});
  testing::WriteHeaderComments(folder / "catalogue", {"# KALDO sample catalogue -- SYNTHETIC DATA"});
  Catalogue cat;
  ReadData(cat, folder / "catalogue");

  const std::filesystem::path tables = folder / "tables";
  std::filesystem::create_directory(tables);
  WriteSubsetTable(cat, SubsetId::Stage_c, tables);
  const std::filesystem::path file = std::filesystem::directory_iterator(tables)->path();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(file.c_str()));
  const pugi::xml_node table = doc.select_node("//TABLE").node();
  EXPECT_STREQ(table.attribute("ID").value(), "kaldo-Stage_c");
  EXPECT_STREQ(table.attribute("name").value(), "KALDO Stage c (1 galaxy)");
  EXPECT_EQ(doc.select_nodes("//TR").size(), 1u);

  const std::string description = table.child("DESCRIPTION").text().get();
  EXPECT_TRUE(description.starts_with("A synthetic sample")) << description;
  EXPECT_STREQ(table.select_node("INFO[@name='program']").node().attribute("value").value(), "KALDO Explorer");
  EXPECT_STREQ(table.select_node("INFO[@name='selection']").node().attribute("value").value(), "Stage: c");
  EXPECT_FALSE(table.child("LINK"));
}

}  // namespace
}  // namespace kaldo::samp
