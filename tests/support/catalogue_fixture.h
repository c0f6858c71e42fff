// Writes small catalogue folders for tests: the three data files with every field at its
// columns, header lines first, and optionally tiny pictures. Rows are given field by field.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kaldo::testing {

// The fields of one galaxy as they stand in the files (UTF-8, placed at their first column).
struct GalaxyRow {
  std::string pgc = "PGC0000001";    // first file, column 1
  std::string type = ".SAS3..";      // first file, column 40
  std::string d25 = "  1.20";        // first file, column 53
  std::string btmag = " 12.34";      // first file, column 89
  std::string ra = "187.705930";     // second file, column 12
  std::string dec = " 12.391123";    // second file, column 24
  std::string dcom = "   54.30";     // second file, column 159
  std::string dlum = "   54.40";     // second file, column 171
  std::string ddiam = "   54.20";    // second file, column 183
  std::string pname = "NGC4486  ";   // third file, column 146
};

struct PlacedField {
  int column;        // 1-based character column
  std::string text;  // UTF-8
};

// A line with each text starting at its column, blanks in between (columns count characters).
std::string PlaceFields(const std::vector<PlacedField>& fields);

// The data lines of each file for `rows`.
std::string PgcLine(const GalaxyRow& row);
std::string CoordLine(const GalaxyRow& row);
std::string HyperLedaLine(const GalaxyRow& row);

// `count` header lines that look exactly like data rows (made by `dataLine` from a decoy galaxy
// of class E), so that a reader that does not skip them fills tables and lists it must not.
std::vector<std::string> HeaderLines(int count, std::string (*dataLine)(const GalaxyRow&));

// Writes `lines` joined by `eol` (and ending with `eol` when `finalBreak`).
void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines,
                const std::string& eol = "\n", bool finalBreak = true);

// Writes root/data/ with the three files for `rows`, each with its header.
void WriteCatalogue(const std::filesystem::path& root, const std::vector<GalaxyRow>& rows,
                    const std::string& eol = "\n");

// A new empty folder under the system's temporary folder, unique to this process and removed
// with everything in it when the process exits.
std::filesystem::path FreshFolder(const std::string& name);

}  // namespace kaldo::testing
