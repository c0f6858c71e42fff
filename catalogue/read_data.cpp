#include "read_data.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "line_reader.h"
#include "text.h"

namespace kaldo {

namespace {

// One decoded data row, addressed by 1-based character columns. A character outside the BMP is
// one column but two UTF-16 units, so columns map to units directly only when there is none.
class Row {
 public:
  void Assign(const std::string& bytes) {
    // A line of ASCII alone, as the catalogue's own files are, decodes byte for byte: each byte
    // is one column and one unit, so its fields are cut from the bytes without decoding the rest.
    unsigned char seen = 0;
    for (const char c : bytes) seen |= static_cast<unsigned char>(c);
    ascii_ = seen < 0x80;
    if (ascii_) {
      bytes_ = bytes;
      return;
    }
    units_ = Utf8ToUtf16(bytes);
    columnStart_.clear();
    for (std::size_t u = 0; u < units_.size(); ++u) {
      if (units_[u] >= 0xD800 && units_[u] <= 0xDBFF) {
        BuildColumnMap();
        break;
      }
    }
  }

  // How many characters the line holds (of a line longer than what is kept, those kept).
  std::size_t Columns() const {
    if (ascii_) return bytes_.size();
    return columnStart_.empty() ? units_.size() : columnStart_.size() - 1;
  }

  // The run of at most `width` characters from column `first`; shorter or empty when the line
  // ends inside or before it.
  FieldText Field(std::size_t first, std::size_t width) const {
    if (ascii_) {
      if (first > bytes_.size()) return {};
      const std::string_view field = bytes_.substr(first - 1, std::min(width, FieldText::kCapacity));
      char16_t units[FieldText::kCapacity];
      std::copy(field.begin(), field.end(), units);
      return FieldText(std::u16string_view(units, field.size()));
    }
    if (columnStart_.empty()) {
      if (first > units_.size()) return {};
      return FieldText(std::u16string_view(units_).substr(first - 1, width));
    }
    const std::size_t columns = columnStart_.size() - 1;
    if (first > columns) return {};
    const std::size_t last = std::min(columns, first - 1 + width);
    const std::size_t from = columnStart_[first - 1];
    return FieldText(std::u16string_view(units_).substr(from, columnStart_[last] - from));
  }

 private:
  void BuildColumnMap() {
    for (std::size_t u = 0; u < units_.size(); ++u) {
      columnStart_.push_back(u);
      const bool pair = units_[u] >= 0xD800 && units_[u] <= 0xDBFF && u + 1 < units_.size();
      if (pair) ++u;
    }
    columnStart_.push_back(units_.size());
  }

  bool ascii_ = false;
  std::string_view bytes_;  // the line, while it is ASCII alone
  std::u16string units_;
  std::vector<std::size_t> columnStart_;  // unit offset of each column, plus the end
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
    if (columns.file == file) (cat.*columns.table)[i] = row.Field(columns.first, columns.width);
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
  const auto nothing = [] {};
  const auto anyRow = [](const Row&, std::int32_t, const SourceLine&) {};
  ReadFile(cat, root, 0, [&cat] { for (SubsetList& s : cat.subsets) s.position = 1; },
           [&cat](const Row& row, std::int32_t i, const SourceLine& where) { Classify(cat, row, i, where); });
  ReadFile(cat, root, 1, nothing, anyRow);
  ReadFile(cat, root, 2, nothing, anyRow);
  for (SubsetList& s : cat.subsets) s.total = s.position - 1;
}

}  // namespace kaldo
