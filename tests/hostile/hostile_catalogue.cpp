#include "hostile_catalogue.h"

#include <cstdio>
#include <fstream>

namespace kaldo::testing {

GalaxyRow OrdinaryRow(int n) {
  GalaxyRow row;
  char pgc[16];
  std::snprintf(pgc, sizeof pgc, "PGC%07d", n);
  row.pgc = pgc;
  return row;
}

std::filesystem::path WriteWithPictures(const std::string& name, const std::vector<GalaxyRow>& rows) {
  std::filesystem::path root = FreshFolder(name);
  WriteCatalogue(root, rows);
  std::filesystem::create_directories(root / "images");
  for (const GalaxyRow& row : rows) {
    // A hostile PGC field names no picture of its own; a test plants what it needs.
    if (row.pgc.find_first_of(std::string("/\\\0", 3)) != std::string::npos) continue;
    std::ofstream original(root / "images" / (row.pgc + ".jpg"));
    std::ofstream enhanced(root / "images" / (row.pgc + "_enh.jpg"));
  }
  return root;
}

}  // namespace kaldo::testing
