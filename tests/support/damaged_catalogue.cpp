/*
 * Builds a table of ways to spoil a catalogue folder, each paired with the exact text that reading
 * it must then produce. A damage function reads one data file into lines, alters the last galaxy's
 * row or the lines after it, and writes the file back; appending a row adds to the file directly.
 * The folder must already hold a full catalogue, since the line numbers are worked out from its
 * size.
 */
#include "damaged_catalogue.h"

#include <fstream>
#include <stdexcept>

#include "catalogue/field_source.h"

namespace kaldo::testing {

namespace {

namespace fs = std::filesystem;

// The file's lines, without their LF breaks (the fixtures write LF).
std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void Write(const fs::path& file, const std::vector<std::string>& lines, bool finalBreak) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out << lines[i];
    if (i + 1 < lines.size() || finalBreak) out << '\n';
  }
}

// The file ends inside line `line` (1-based), after its first `kept` characters.
void CutInside(const fs::path& file, std::size_t line, std::size_t kept) {
  std::vector<std::string> lines = ReadLines(file);
  // Drops whatever follows `line`, which makes it the last one; writing without a final break then
  // ends the file right after `kept` characters. A shorter line is padded with blanks, so the cut
  // still falls at that column.
  lines.resize(line);
  lines.back().resize(kept, ' ');
  Write(file, lines, false);
}

// `text` in place of the characters from column `first` of line `line`.
void Overwrite(const fs::path& file, std::size_t line, std::size_t first, const std::string& text) {
  std::vector<std::string> lines = ReadLines(file);
  // Replaces as many characters as it inserts, so later columns stay put: the 11 characters of "
  // 12d23m28.0" at column 24 cover columns 24 to 34.
  lines.at(line - 1).replace(first - 1, text.size(), text);
  Write(file, lines, true);
}

void DropLastLine(const fs::path& file) {
  std::vector<std::string> lines = ReadLines(file);
  lines.pop_back();
  Write(file, lines, true);
}

void AppendLine(const fs::path& file, const std::string& text) {
  // Relies on the file ending in a line break; otherwise the text would lengthen the last row.
  std::ofstream(file, std::ios::binary | std::ios::app) << text << '\n';
}

// The lines of the last galaxy's rows.
constexpr std::size_t kPgcLast = kPgcHeaderLines + kCatalogueSize;
constexpr std::size_t kCoordLast = kCoordHeaderLines + kCatalogueSize;
constexpr std::size_t kLedaLast = kHyperLedaHeaderLines + kCatalogueSize;

}  // namespace

const std::vector<DamageCase>& DamageCases() {
  // Where the cut falls decides what fails: at column 30 the first file does not load (galaxy 0),
  // at column 45 it loads and galaxy 4458 fails.
  static const std::vector<DamageCase> cases{
      {"FirstFileCutBeforeTheTypeCode", [](const fs::path& root) { CutInside(root / kPgcFile, kPgcLast, 30); }, 0,
       "Range check error: data/KALDO_PGC.txt, line 4503 ends at column 30; its type code needs column 44"},
      {"FirstFileCutInsideTheTypeCode", [](const fs::path& root) { CutInside(root / kPgcFile, kPgcLast, 45); },
       4458, "Range check error: type code of galaxy 4458 (data/KALDO_PGC.txt, line 4503)"},
      {"FirstFileWithA4459thRow", [](const fs::path& root) { AppendLine(root / kPgcFile, ""); }, 0,
       "Range check error: data/KALDO_PGC.txt, line 4504 is data row 4459; the catalogue holds 4458 galaxies"},
      {"SecondFileCutBetweenTheDistances",
       [](const fs::path& root) { CutInside(root / kCoordFile, kCoordLast, 170); }, 4458,
       "'' is not a valid floating point value: luminosity distance of galaxy 4458 "
       "(data/KALDO_coord_redshift.txt, line 4511)"},
      {"SecondFileOneRowShort", [](const fs::path& root) { DropLastLine(root / kCoordFile); }, 4458,
       "'' is not a valid floating point value: RA of galaxy 4458 (data/KALDO_coord_redshift.txt, line 4511; "
       "the file holds 4457 data rows)"},
      {"DeclinationThatIsNoNumber",
       [](const fs::path& root) { Overwrite(root / kCoordFile, kCoordLast, 24, " 12d23m28.0"); }, 4458,
       "'12d23m28.0' is not a valid floating point value: Dec of galaxy 4458 (data/KALDO_coord_redshift.txt, "
       "line 4511)"},
      {"ThirdFileCutBeforeTheName", [](const fs::path& root) { CutInside(root / kHyperLedaFile, kLedaLast, 100); },
       4458, "Range check error: principal name of galaxy 4458 (data/KALDO_HyperLeda.txt, line 4503)"},
      {"ThirdFileWithA4459thRow", [](const fs::path& root) { AppendLine(root / kHyperLedaFile, "NGC9999"); }, 0,
       "Range check error: data/KALDO_HyperLeda.txt, line 4504 is data row 4459; the catalogue holds 4458 "
       "galaxies"},
  };
  return cases;
}

}  // namespace kaldo::testing
