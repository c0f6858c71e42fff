#include "catalogue_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "catalogue/text.h"

namespace kaldo::testing {

std::string PlaceFields(const std::vector<PlacedField>& fields) {
  std::u16string line;
  std::size_t columns = 0;  // characters so far; a pair of surrogates is one
  for (const PlacedField& f : fields) {
    while (columns + 1 < static_cast<std::size_t>(f.column)) {
      line.push_back(u' ');
      ++columns;
    }
    const std::u16string text = Utf8ToUtf16(f.text);
    for (std::size_t u = 0; u < text.size(); ++u) {
      line.push_back(text[u]);
      if (!(text[u] >= 0xD800 && text[u] <= 0xDBFF)) ++columns;
    }
  }
  return Utf16ToUtf8(line);
}

std::string PgcLine(const GalaxyRow& row) {
  return PlaceFields({{1, row.pgc}, {40, row.type}, {53, row.d25}, {89, row.btmag}});
}

std::string CoordLine(const GalaxyRow& row) {
  return PlaceFields({{12, row.ra}, {24, row.dec}, {159, row.dcom}, {171, row.dlum}, {183, row.ddiam}});
}

std::string HyperLedaLine(const GalaxyRow& row) { return PlaceFields({{146, row.pname}}); }

std::vector<std::string> HeaderLines(int count, std::string (*dataLine)(const GalaxyRow&)) {
  GalaxyRow decoy;
  decoy.pgc = "PGC9999999";
  decoy.type = ".EXS1..";
  decoy.pname = "NGC9999  ";
  return std::vector<std::string>(static_cast<std::size_t>(count), dataLine(decoy));
}

void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines,
                const std::string& eol, bool finalBreak) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + file.string());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out << lines[i];
    if (i + 1 < lines.size() || finalBreak) out << eol;
  }
}

void WriteCatalogue(const std::filesystem::path& root, const std::vector<GalaxyRow>& rows,
                    const std::string& eol) {
  std::vector<std::string> pgc = HeaderLines(45, PgcLine);
  std::vector<std::string> coord = HeaderLines(53, CoordLine);
  std::vector<std::string> leda = HeaderLines(45, HyperLedaLine);
  for (const GalaxyRow& row : rows) {
    pgc.push_back(PgcLine(row));
    coord.push_back(CoordLine(row));
    leda.push_back(HyperLedaLine(row));
  }
  WriteLines(root / "data/KALDO_PGC.txt", pgc, eol);
  WriteLines(root / "data/KALDO_coord_redshift.txt", coord, eol);
  WriteLines(root / "data/KALDO_HyperLeda.txt", leda, eol);
}

namespace {

// Every test runs in a process of its own, and a catalogue folder holds thousands of files: left
// behind, a few runs use up the file system's inodes. The list is never freed, so that it still
// exists when the exit handler runs after static objects are gone.
std::vector<std::filesystem::path>& FoldersToRemoveAtExit() {
  static auto* folders = [] {
    auto* list = new std::vector<std::filesystem::path>;
    std::atexit([] {
      std::error_code ignored;
      for (const std::filesystem::path& dir : FoldersToRemoveAtExit()) std::filesystem::remove_all(dir, ignored);
    });
    return list;
  }();
  return *folders;
}

}  // namespace

std::filesystem::path FreshFolder(const std::string& name) {
  // Parameterised tests' names hold '/', which must not make nested folders.
  std::string leaf = name + "-" + std::to_string(::getpid());
  std::replace(leaf.begin(), leaf.end(), '/', '-');
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kaldo-tests" / leaf;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  FoldersToRemoveAtExit().push_back(dir);
  return dir;
}

}  // namespace kaldo::testing
