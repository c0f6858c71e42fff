#include "read_data.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "line_reader.h"
#include "text.h"

namespace kaldo {

namespace {

// One decoded data row: one code point per character, so that a column is an index whatever
// plane its character lies in.
class Row {
 public:
  void Assign(std::string_view bytes) { characters_ = Utf8ToUtf32(bytes); }

  // How many characters the line holds (of a line longer than what is kept, those kept).
  std::size_t Columns() const { return characters_.size(); }

  // The run of at most `width` characters from column `first`; shorter or empty when the line
  // ends inside or before it.
  FieldText Field(std::size_t first, std::size_t width) const {
    if (first > characters_.size()) return {};
    return FieldText(Utf32ToUtf16(std::u32string_view(characters_).substr(first - 1, width)));
  }

 private:
  std::u32string characters_;
};

RangeError RowError(const SourceLine& where, const std::string& detail) {
  return RangeError(RangeError(), where, where.Text() + " " + detail);
}

// Each list that a type-code character selects, per position 2..5. A row too short to hold the
// character at a position fails there, after the positions before it have been applied.
void Classify(Catalogue& cat, const Row& row, std::int32_t i, const SourceLine& where) {
  const std::u16string_view ssStr = cat.expType_ar[i];
  for (int position = 2; position <= 5; ++position) {
    if (static_cast<std::size_t>(position) > ssStr.size()) {
      const std::size_t end = row.Columns();
      const std::size_t needed = ColumnsOf(&Catalogue::expType_ar).first + 4;
      throw RowError(where, (end == 0 ? std::string("is empty") : "ends at column " + std::to_string(end)) +
                                "; its type code needs column " + std::to_string(needed));
    }
    const char16_t ssch = ssStr[static_cast<std::size_t>(position - 1)];
    if (const SubsetInfo* info = SubsetSelectedBy(position, ssch)) cat.subset(info->id).Append(i);
  }
}

// Stores the fields that file `file` holds of row `i`, in column order.
void StoreFields(Catalogue& cat, std::size_t file, const Row& row, std::int32_t i) {
  for (const FieldColumns& columns : kFieldColumns) {
    if (columns.file == file) columns.In(cat)[i] = row.Field(columns.first, columns.width);
  }
}

// Reads data file `file`: skips its header, runs `afterHeader`, then stores every remaining line
// as the row of the next galaxy and hands it to `checkRow` with the line it came from.
template <typename AfterHeader, typename CheckRow>
void ReadFile(Catalogue& cat, const std::filesystem::path& root, std::size_t file, AfterHeader afterHeader,
              CheckRow checkRow) {
  const DataFile& data = kDataFiles[file];
  cat.sGalaxyDataPath = data.path;
  LineReader INtext(root / data.path);
  std::string bytes;
  for (int h = 0; h < data.headerLines; ++h) INtext.ReadLine(bytes, 0);
  afterHeader();
  Row row;
  std::int32_t i = 0;
  while (INtext.ReadAhead()) {
    ++i;
    INtext.ReadLine(bytes, kRowBytesKept);
    const SourceLine where{data.path, INtext.lineNumber()};
    // A 4459th row stores nothing.
    if (!TextTable::InBounds(i)) {
      throw RowError(where, "is data row " + std::to_string(i) + "; the catalogue holds " +
                                std::to_string(kCatalogueSize) + " galaxies");
    }
    row.Assign(bytes);
    StoreFields(cat, file, row, i);
    checkRow(row, i, where);
    cat.dataRows[file] = i;
  }
}

}  // namespace

void ReadData(Catalogue& cat, const std::filesystem::path& root) {
  cat.root = std::filesystem::absolute(root.empty() ? std::filesystem::path(".") : root).lexically_normal();
  if (!cat.root.has_filename()) cat.root = cat.root.parent_path();
  const auto nothing = [] {};
  const auto anyRow = [](const Row&, std::int32_t, const SourceLine&) {};
  ReadFile(cat, root, 0, [&cat] { for (SubsetList& s : cat.subsets) s.position = 1; },
           [&cat](const Row& row, std::int32_t i, const SourceLine& where) { Classify(cat, row, i, where); });
  ReadFile(cat, root, 1, nothing, anyRow);
  ReadFile(cat, root, 2, nothing, anyRow);
  for (SubsetList& s : cat.subsets) s.total = s.position - 1;
}

}  // namespace kaldo
