#include "catalogue_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "catalogue/field_source.h"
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

namespace {

// The member of GalaxyRow that holds each table's field.
std::string GalaxyRow::*MemberFor(TableOf table) {
  static const std::array<std::pair<TableOf, std::string GalaxyRow::*>, 10> members{{
      {&Catalogue::PGC_ar, &GalaxyRow::pgc},
      {&Catalogue::expType_ar, &GalaxyRow::type},
      {&Catalogue::D25_ar, &GalaxyRow::d25},
      {&Catalogue::BTmag_ar, &GalaxyRow::btmag},
      {&Catalogue::RA_ar, &GalaxyRow::ra},
      {&Catalogue::DEC_ar, &GalaxyRow::dec},
      {&Catalogue::Dcom_ar, &GalaxyRow::dcom},
      {&Catalogue::Dlum_ar, &GalaxyRow::dlum},
      {&Catalogue::Ddiam_ar, &GalaxyRow::ddiam},
      {&Catalogue::pName_ar, &GalaxyRow::pname},
  }};
  for (const auto& [field, member] : members) {
    if (field == table) return member;
  }
  throw std::logic_error("GalaxyRow holds no field for a table");
}

// The line of data file `file` for `row`: each field at the columns loading reads it from.
std::string DataLine(std::size_t file, const GalaxyRow& row) {
  std::vector<PlacedField> fields;
  for (const FieldColumns& columns : kFieldColumns) {
    if (columns.file != file) continue;
    std::string text = "1";
    if (columns.table != nullptr) {
      text = row.*MemberFor(columns.table);
    } else if (const auto given = row.further.find(std::string(columns.key)); given != row.further.end()) {
      text = given->second;
    }
    fields.push_back({static_cast<int>(columns.first), text});
  }
  return PlaceFields(fields);
}

}  // namespace

std::string PgcLine(const GalaxyRow& row) { return DataLine(0, row); }
std::string CoordLine(const GalaxyRow& row) { return DataLine(1, row); }
std::string HyperLedaLine(const GalaxyRow& row) { return DataLine(2, row); }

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
  constexpr std::array<std::string (*)(const GalaxyRow&), kDataFileCount> lineOf{PgcLine, CoordLine, HyperLedaLine};
  for (std::size_t file = 0; file < kDataFiles.size(); ++file) {
    std::vector<std::string> lines = HeaderLines(kDataFiles[file].headerLines, lineOf[file]);
    for (const GalaxyRow& row : rows) lines.push_back(lineOf[file](row));
    WriteLines(root / kDataFiles[file].path, lines, eol);
  }
}

void WriteHeaderComments(const std::filesystem::path& root, const std::vector<std::string>& comments) {
  for (const DataFile& file : kDataFiles) {
    std::ifstream in(root / file.path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    in.close();
    std::copy_n(comments.begin(), std::min(comments.size(), lines.size()), lines.begin());
    WriteLines(root / file.path, lines);
  }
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
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "kaldo-tests" / leaf;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  FoldersToRemoveAtExit().push_back(dir);
  return dir;
}

}  // namespace kaldo::testing
