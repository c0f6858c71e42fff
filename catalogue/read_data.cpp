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

// Each list that a type-code character selects, per position 2..5.
void Classify(Catalogue& cat, std::u16string_view ssStr, std::int32_t i) {
  for (int position = 2; position <= 5; ++position) {
    if (static_cast<std::size_t>(position) > ssStr.size()) throw RangeError();
    const char16_t ssch = ssStr[static_cast<std::size_t>(position - 1)];
    if (const SubsetInfo* info = SubsetSelectedBy(position, ssch)) cat.subset(info->id).Append(i);
  }
}

// Reads one file: skips its header, runs `afterHeader`, then hands every remaining line to `storeRow` with its
// galaxy number. A RangeError from a row is raised again with the file and line.
template <typename AfterHeader, typename StoreRow>
void ReadFile(Catalogue& cat, const std::filesystem::path& root, const char* relative, int headerLines,
              AfterHeader afterHeader, StoreRow storeRow) {
  cat.sGalaxyDataPath = relative;
  LineReader INtext(root / relative);
  std::string bytes;
  for (int h = 0; h < headerLines; ++h) INtext.ReadLine(bytes, 0);
  afterHeader();
  Row row;
  std::int32_t i = 0;
  while (INtext.ReadAhead()) {
    ++i;
    INtext.ReadLine(bytes, kRowBytesKept);
    try {
      if (!TextTable::InBounds(i)) throw RangeError();  // a 4459th row stores nothing
      row.Assign(bytes);
      storeRow(row, i);
    } catch (const RangeError&) {
      throw RangeError(INtext.fullPath(), INtext.lineNumber());
    }
  }
}

}  // namespace

void ReadData(Catalogue& cat, const std::filesystem::path& root) {
  const auto nothing = [] {};
  const auto startLists = [&cat] {
    for (SubsetList& s : cat.subsets) s.position = 1;
  };
  ReadFile(cat, root, kPgcFile, kPgcHeaderLines, startLists, [&cat](const Row& row, std::int32_t i) {
    cat.PGC_ar[i] = row.Field(1, 10);
    cat.expType_ar[i] = row.Field(40, 7);
    cat.D25_ar[i] = row.Field(53, 6);
    cat.BTmag_ar[i] = row.Field(89, 6);
    Classify(cat, cat.expType_ar[i], i);
  });
  ReadFile(cat, root, kCoordFile, kCoordHeaderLines, nothing, [&cat](const Row& row, std::int32_t i) {
    cat.RA_ar[i] = row.Field(12, 11);
    cat.DEC_ar[i] = row.Field(24, 11);
    cat.Dcom_ar[i] = row.Field(159, 8);
    cat.Dlum_ar[i] = row.Field(171, 8);
    cat.Ddiam_ar[i] = row.Field(183, 8);
  });
  ReadFile(cat, root, kHyperLedaFile, kHyperLedaHeaderLines, nothing, [&cat](const Row& row, std::int32_t i) {
    cat.pName_ar[i] = row.Field(146, 9);
  });
  for (SubsetList& s : cat.subsets) s.total = s.position - 1;
}

}  // namespace kaldo
