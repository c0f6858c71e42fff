#include "browse_catalogue.h"

#include <cstdio>
#include <fstream>
#include <map>

#include "catalogue/catalogue.h"
#include "support/catalogue_fixture.h"

namespace kaldo::testing {

namespace {

const std::map<int, std::string> kNames{
    {10, "UGC00012"},  // UGC 12: also holds "12", which an NGC search must not take
    {11, "IC0010"},    // IC 010: one zero goes, the other stays
    {20, "NGC4486A"},  // a letter after the number
    {21, "NGC0224  "}, // padding blanks: found by "224", before galaxy 224
    {23, "NGC3552B "}, // a suffix letter, before galaxy 3552's plain NGC3552
    {24, "UGCA 086 "}, // another catalogue, though it starts with "UGC"
    {30, "PGC002557"},
    {31, "ESO123-45"},
};

// PGC fields other than "PGC" + i in seven digits.
const std::map<int, std::string> kPgcFields{
    {22, "PGC0002245"},  // holds "224" and comes before galaxy 224
};

std::filesystem::path Write() {
  std::filesystem::path root = FreshFolder("browse-catalogue");
  std::vector<GalaxyRow> rows;
  std::filesystem::create_directories(root / "images");
  for (int i = 1; i <= kCatalogueSize; ++i) {
    GalaxyRow row;
    char buf[16];
    std::snprintf(buf, sizeof buf, "PGC%07d", i);
    row.pgc = kPgcFields.count(i) ? kPgcFields.at(i) : buf;
    std::snprintf(buf, sizeof buf, "NGC%04d", i);
    row.pname = kNames.count(i) ? kNames.at(i) : buf;
    row.type = i == 7 ? ".SXS1.." : i % 3 == 1 ? ".E....." : i % 3 == 2 ? ".LBR0.." : ".SAS3..";
    rows.push_back(row);
    std::ofstream enhanced(root / "images" / (row.pgc + "_enh.jpg"));
    std::ofstream original(root / "images" / (row.pgc + ".jpg"));
  }
  WriteCatalogue(root, rows);
  return root;
}

}  // namespace

const std::filesystem::path& BrowseCatalogue() {
  static const std::filesystem::path root = Write();
  return root;
}

}  // namespace kaldo::testing
