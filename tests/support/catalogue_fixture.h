// Writes small catalogue folders for tests: the three data files with every field at its
// columns, header lines first, and optionally tiny pictures. Rows are given field by field.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kaldo::testing {

// The fields of one galaxy as they stand in the files (UTF-8, each placed at the first column
// loading reads its table from).
struct GalaxyRow {
  std::string pgc = "PGC0000001";    // PGC_ar
  std::string type = ".SAS3..";      // expType_ar
  std::string d25 = "  1.20";        // D25_ar
  std::string btmag = " 12.34";      // BTmag_ar
  std::string ra = "187.705930";     // RA_ar
  std::string dec = " 12.391123";    // DEC_ar
  std::string dcom = "   54.30";     // Dcom_ar
  std::string dlum = "   54.40";     // Dlum_ar
  std::string ddiam = "   54.20";    // Ddiam_ar
  std::string pname = "NGC4486  ";   // pName_ar
  // The further columns that exports carry, by export key; "1" for each one not given.
  std::map<std::string, std::string> further;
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

// Replaces the first lines of each data file's header below `root` with `comments` (whole lines,
// "#" included), as a catalogue that describes itself begins; the header keeps its length.
void WriteHeaderComments(const std::filesystem::path& root, const std::vector<std::string>& comments);

// A new empty folder under the system's temporary folder, unique to this process and removed
// with everything in it when the process exits.
std::filesystem::path FreshFolder(const std::string& name);

}  // namespace kaldo::testing
