// ReadData on arbitrary bytes in one of the three data files, the other two being valid.
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <type_traits>

#include "astro/display_texts.h"
#include "browse/image_path.h"
#include "catalogue/file_open.h"
#include "catalogue/read_data.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"
#include "require.h"

namespace kaldo::fuzz::read_data {

namespace {

struct PlacedText {
  std::size_t column;
  const char* text;
};

std::string Line(std::initializer_list<PlacedText> fields) {
  std::string line;
  for (const PlacedText& f : fields) {
    line.resize(f.column - 1, ' ');
    line += f.text;
  }
  return line + "\n";
}

// Two ordinary rows per file: galaxy 1 has every value, galaxy 2 the "not available" markers.
std::string ValidFile(std::size_t which) {
  std::string text;
  for (int h = 0; h < kDataFiles[which].headerLines; ++h) text += "header\n";
  switch (which) {
    case 0:
      text += Line({{1, "PGC0000001"}, {40, ".SXS3.."}, {53, "  1.20"}, {89, " 12.34"}});
      text += Line({{1, "PGC0000002"}, {40, ".E....."}, {53, "-99.99"}, {89, "-99.99"}});
      break;
    case 1:
      text += Line({{12, "187.705930"}, {24, " 12.391123"}, {159, "   54.30"}, {171, "   54.40"}, {183, "   54.20"}});
      text += Line({{12, " 10.684708"}, {24, " 41.268750"}, {159, "   -9999"}, {171, "   -9999"}, {183, "   -9999"}});
      break;
    default:
      text += Line({{146, "NGC4486  "}});
      text += Line({{146, "UGC00012 "}});
      break;
  }
  return text;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(static_cast<bool>(out), "cannot write " + file.string());
}

// One catalogue folder per fuzzed file, its two other files written once; removed at exit.
class Workspace {
 public:
  static Workspace& Get() {
    static Workspace workspace;
    return workspace;
  }
  const std::filesystem::path& RootFor(std::size_t which) const { return roots_[which]; }

 private:
  Workspace() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kaldo-fuzz-XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr, "cannot create a temporary folder");
    top_ = pattern;
    for (std::size_t which = 0; which < kDataFiles.size(); ++which) {
      roots_[which] = top_ / std::to_string(which);
      std::filesystem::create_directories(roots_[which] / "data");
      for (std::size_t other = 0; other < kDataFiles.size(); ++other) {
        if (other != which) WriteFile(roots_[which] / kDataFiles[other].path, ValidFile(other));
      }
    }
  }
  ~Workspace() {
    std::error_code ignored;
    std::filesystem::remove_all(top_, ignored);
  }

  std::filesystem::path top_;
  std::array<std::filesystem::path, 3> roots_;
};

std::size_t Characters(std::u16string_view text) {
  std::size_t n = 0;
  for (const char16_t c : text) n += (c >= 0xDC00 && c <= 0xDFFF) ? 0 : 1;
  return n;
}

// The ten tables with the width of their fields.
template <typename CatalogueT>
auto TablesOf(CatalogueT& cat) {
  using Table = std::conditional_t<std::is_const_v<CatalogueT>, const TextTable, TextTable>;
  return std::array<std::pair<Table*, std::size_t>, 10>{{
      {&cat.PGC_ar, 10}, {&cat.expType_ar, 7}, {&cat.D25_ar, 6}, {&cat.BTmag_ar, 6}, {&cat.RA_ar, 11},
      {&cat.DEC_ar, 11}, {&cat.Dcom_ar, 8}, {&cat.Dlum_ar, 8}, {&cat.Ddiam_ar, 8}, {&cat.pName_ar, 9},
  }};
}

// How many galaxies a file of these bytes can reach (every line break may start a row), and at
// least the two rows of the fixed files: no table entry or list position beyond it is written.
std::int32_t RowsReached(std::string_view bytes) {
  std::size_t breaks = 0;
  for (const char c : bytes) breaks += (c == '\n' || c == '\r') ? 1 : 0;
  return static_cast<std::int32_t>(std::clamp<std::size_t>(breaks + 1, 2, kCatalogueSize));
}

// Back to the state of a freshly constructed catalogue for galaxies 1..rows. Constructing one per
// input would cost a fresh 2.4 MB mapping under AddressSanitizer and most of the running time.
void Reset(Catalogue& cat, std::int32_t rows) {
  for (const auto& [table, width] : TablesOf(cat)) {
    for (std::int32_t g = 1; g <= rows; ++g) (*table)[g] = FieldText();
  }
  for (SubsetList& list : cat.subsets) {
    for (std::int32_t p = 1; p <= rows; ++p) list.entries[p] = 0;
    list.position = 0;
    list.total = 0;
  }
  cat.sGalaxyDataPath.clear();
}

// Every field is at most its width long and holds no line break.
void CheckFields(const Catalogue& cat, std::int32_t rows) {
  for (const auto& [table, width] : TablesOf(cat)) {
    for (std::int32_t g = 1; g <= rows; ++g) {
      const std::u16string_view field = (*table)[g];
      if (Characters(field) > width) Fail("field of galaxy " + std::to_string(g) + " too wide: " + Show(field));
      if (field.find_first_of(u"\r\n") != std::u16string_view::npos) Fail("line break inside a field");
    }
  }
}

// The files that were not fuzzed loaded exactly as written.
void CheckFixedFiles(const Catalogue& cat, std::size_t which) {
  if (which != 0) Require(cat.PGC_ar[1] == u"PGC0000001" && cat.BTmag_ar[2] == u"-99.99", "first file changed");
  if (which != 1) Require(cat.RA_ar[1] == u"187.705930 " && cat.Ddiam_ar[2] == u"   -9999", "second file changed");
  if (which != 2) Require(cat.pName_ar[1] == u"NGC4486  " && cat.pName_ar[2] == u"UGC00012 ", "third file changed");
}

// Each list holds, in ascending order, exactly the galaxies whose type code has its character
// at its position; its position stands at total + 1.
void CheckLists(const Catalogue& cat, std::int32_t rows) {
  std::array<std::int32_t, kSubsetCount> expected{};
  for (std::int32_t g = 1; g <= rows; ++g) {
    const std::u16string_view code = cat.expType_ar[g];
    for (const SubsetInfo& info : Subsets()) {
      const auto at = static_cast<std::size_t>(info.codePosition - 1);
      if (at < code.size() && code[at] == info.codeChar) ++expected[static_cast<std::size_t>(info.id)];
    }
  }
  for (const SubsetInfo& info : Subsets()) {
    const SubsetList& list = cat.subset(info.id);
    const std::string name(info.listName);
    Require(list.total == expected[static_cast<std::size_t>(info.id)], name + " total");
    Require(list.position == list.total + 1, name + " position");
    std::int32_t previous = 0;
    for (std::int32_t p = 1; p <= list.total; ++p) {
      const std::int32_t g = list.entries[p];
      if (g <= previous || g > kCatalogueSize) Fail(name + " not ascending");
      if (cat.expType_ar[g].view()[static_cast<std::size_t>(info.codePosition - 1)] != info.codeChar)
        Fail(name + " holds a galaxy of another type");
      previous = g;
    }
  }
}

// The picture name never leaves images/, whatever the PGC field holds.
void CheckPicturePath(const Catalogue& cat, std::int32_t g, bool enhanced) {
  std::u16string path;
  try {
    path = ImagePathFor(cat, g, enhanced);
  } catch (const UnsafeImageNameError& e) {
    Require(WholeMessage(e, "names \".\" or \"..\")."), "message cut short: " + std::string(e.what()));
    return;
  }
  const std::filesystem::path root = "/root-of-catalogue";
  const std::filesystem::path resolved = (root / Utf16ToUtf8(path)).lexically_normal();
  Require(resolved.parent_path() == root / "images", "picture outside images/: " + Show(path));
  Require(path.find(u'\\') == std::u16string::npos, "backslash in picture name: " + Show(path));
}

void ShowFirstGalaxies(const Catalogue& cat) {
  long double rDist = 0;
  for (std::int32_t g = 1; g <= 3; ++g) {
    DisplayTexts texts;
    try {
      BuildDisplayTexts(cat, g, texts, rDist);
    } catch (const RangeError&) {
    } catch (const ConversionError& e) {
      // The NUL-safe quote is whole, and the data line it came from is named after it.
      Require(e.cause().ends_with(kConversionEnding) && e.where().line > 0,
              "message cut short or without its line: " + std::string(e.what()));
    }
    CheckPicturePath(cat, g, true);
    CheckPicturePath(cat, g, false);
  }
}

}  // namespace

int TestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::uint8_t flags = input.TakeByte();
  const std::size_t which = (flags & 3u) % 3u;
  const std::filesystem::path& root = Workspace::Get().RootFor(which);
  std::string bytes;
  if ((flags & 4u) != 0) {
    for (int h = 0; h < kDataFiles[which].headerLines; ++h) bytes += "header\n";
  }
  bytes += input.TakeRest();
  WriteFile(root / kDataFiles[which].path, bytes);

  static const std::unique_ptr<Catalogue> cat = std::make_unique<Catalogue>();
  static std::int32_t rowsBefore = kCatalogueSize;
  Reset(*cat, rowsBefore);
  const std::int32_t rows = RowsReached(bytes);
  rowsBefore = rows;
  try {
    ReadData(*cat, root);
  } catch (const RangeError& e) {
    // Only the fuzzed file can hold a 4459th row or a short first-file row.
    Require(e.where().file == kDataFiles[which].path, "range error names " + e.where().file);
    Require(e.where().line > kDataFiles[which].headerLines, "range error in a header line");
    return 0;
  }
  CheckFields(*cat, rows);
  CheckFixedFiles(*cat, which);
  CheckLists(*cat, rows);
  ShowFirstGalaxies(*cat);
  return 0;
}

}  // namespace kaldo::fuzz::read_data
