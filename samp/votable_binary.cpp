#include "votable_binary.h"

#include <cstdint>

#include "table_errors.h"

namespace kaldo::samp {

namespace {

std::vector<unsigned char> DecodeBase64(std::string_view text, const std::string& table) {
  std::vector<unsigned char> bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  int filled = 0;
  bool ended = false;
  for (const char c : text) {
    int value = -1;
    if (c >= 'A' && c <= 'Z') value = c - 'A';
    else if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
    else if (c >= '0' && c <= '9') value = c - '0' + 52;
    else if (c == '+') value = 62;
    else if (c == '/') value = 63;
    else if (c == '=') ended = true;
    else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    else throw TableReadError(table + " holds a STREAM that is not base64");
    if (value < 0) continue;
    if (ended) throw TableReadError(table + " holds a STREAM that is not base64");
    group = (group << 6) | static_cast<std::uint32_t>(value);
    if (++filled == 4) {
      bytes.push_back(static_cast<unsigned char>(group >> 16));
      bytes.push_back(static_cast<unsigned char>(group >> 8));
      bytes.push_back(static_cast<unsigned char>(group));
      group = 0;
      filled = 0;
    }
  }
  // A last group of two or three characters carries one or two bytes.
  if (filled == 1) throw TableReadError(table + " holds a STREAM that is not base64");
  if (filled >= 2) bytes.push_back(static_cast<unsigned char>(group >> (filled == 2 ? 4 : 10)));
  if (filled == 3) bytes.push_back(static_cast<unsigned char>(group >> 2));
  return bytes;
}

// How a field's cell lies in a row: `count` elements of `elementBytes` each (bits for "bit"),
// or, when `variable`, a 4-byte count of elements first.
struct Layout {
  std::size_t elementBytes = 0;
  bool bits = false;
  std::uint64_t count = 1;
  bool variable = false;
};

Layout LayoutOf(const BinaryField& field, const std::string& table) {
  static const std::pair<std::string_view, std::size_t> kSizes[] = {
      {"boolean", 1}, {"bit", 0},  {"unsignedByte", 1}, {"short", 2},         {"int", 4},          {"long", 8},
      {"char", 1},    {"unicodeChar", 2}, {"float", 4}, {"double", 8}, {"floatComplex", 8}, {"doubleComplex", 16}};
  Layout layout;
  bool known = false;
  for (const auto& [name, size] : kSizes)
    if (field.datatype == name) {
      layout.elementBytes = size;
      layout.bits = name == "bit";
      known = true;
    }
  if (!known) throw TableReadError(table + " has a FIELD of datatype \"" + field.datatype + "\", which VOTable has not");
  // "3x2x*": dimensions separated by "x", the last one "*" or "N*" when it varies.
  std::string_view size = field.arraysize;
  while (!size.empty()) {
    const std::size_t cut = size.find('x');
    std::string_view part = size.substr(0, cut);
    size = cut == std::string_view::npos ? std::string_view{} : size.substr(cut + 1);
    if (!part.empty() && part.back() == '*') {
      if (!size.empty()) throw TableReadError(table + " has a FIELD of arraysize \"" + field.arraysize + "\"");
      layout.variable = true;
      part.remove_suffix(1);
      if (part.empty()) continue;
    }
    std::uint64_t extent = 0;
    for (const char c : part) {
      if (c < '0' || c > '9' || extent > (std::uint64_t{1} << 40))
        throw TableReadError(table + " has a FIELD of arraysize \"" + field.arraysize + "\"");
      extent = extent * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (part.empty()) throw TableReadError(table + " has a FIELD of arraysize \"" + field.arraysize + "\"");
    // The maximum of a varying dimension does not size the cell: its count does. No cell within
    // the size limit is anywhere near 2^40 elements.
    if (!layout.variable) layout.count *= extent;
    if (layout.count > (std::uint64_t{1} << 40))
      throw TableReadError(table + " has a FIELD of arraysize \"" + field.arraysize + "\"");
  }
  return layout;
}

class RowReader {
 public:
  RowReader(const std::vector<unsigned char>& bytes, const std::string& table) : bytes_(bytes), table_(table) {}

  bool AtEnd() const { return at_ == bytes_.size(); }
  std::size_t at() const { return at_; }

  const unsigned char* Take(std::uint64_t size, std::size_t row) {
    if (size > bytes_.size() - at_)
      throw TableReadError(table_ + " ends in the middle of row " + std::to_string(row) + " (counted from 0)");
    const unsigned char* start = bytes_.data() + at_;
    at_ += static_cast<std::size_t>(size);
    return start;
  }

  std::uint64_t BigEndian(std::size_t size, std::size_t row) {
    const unsigned char* p = Take(size, row);
    std::uint64_t value = 0;
    for (std::size_t k = 0; k < size; ++k) value = (value << 8) | p[k];
    return value;
  }

 private:
  const std::vector<unsigned char>& bytes_;
  const std::string& table_;
  std::size_t at_ = 0;
};

// The cell's text: a single integer in decimal, characters up to the first NUL (of UTF-16
// characters only those of ASCII, a PGC number needing no others), anything else empty.
std::string CellText(const BinaryField& field, const Layout& layout, std::uint64_t count, const unsigned char* p) {
  if (count == 1 && (field.datatype == "short" || field.datatype == "int" || field.datatype == "long")) {
    std::uint64_t raw = 0;
    for (std::size_t k = 0; k < layout.elementBytes; ++k) raw = (raw << 8) | p[k];
    const unsigned shift = static_cast<unsigned>(64 - 8 * layout.elementBytes);
    return std::to_string(static_cast<std::int64_t>(raw << shift) >> shift);
  }
  if (count == 1 && field.datatype == "unsignedByte") return std::to_string(p[0]);
  std::string text;
  if (field.datatype == "char") {
    for (std::uint64_t k = 0; k < count && p[k] != 0; ++k) text += static_cast<char>(p[k]);
  } else if (field.datatype == "unicodeChar") {
    for (std::uint64_t k = 0; k < count; ++k) {
      const unsigned unit = (static_cast<unsigned>(p[2 * k]) << 8) | p[2 * k + 1];
      if (unit == 0) break;
      text += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
  }
  return text;
}

}  // namespace

std::vector<std::optional<std::string>> ReadBinaryColumn(std::string_view base64, const std::vector<BinaryField>& fields,
                                                         std::size_t column, bool binary2, std::size_t maxRows,
                                                         const std::string& table) {
  const std::vector<unsigned char> bytes = DecodeBase64(base64, table);
  std::vector<Layout> layouts;
  layouts.reserve(fields.size());
  for (const BinaryField& field : fields) layouts.push_back(LayoutOf(field, table));
  RowReader reader(bytes, table);
  std::vector<std::optional<std::string>> cells;
  for (std::size_t row = 0; !reader.AtEnd(); ++row) {
    if (row == maxRows)
      throw TableSizeError(table + " has more rows than the limit of " + std::to_string(maxRows));
    const std::size_t start = reader.at();
    // BINARY2 flags each null cell in a bit of its own, the first field in the highest bit.
    const unsigned char* nulls = binary2 ? reader.Take((fields.size() + 7) / 8, row) : nullptr;
    std::optional<std::string> cell;
    for (std::size_t k = 0; k < fields.size(); ++k) {
      const Layout& layout = layouts[k];
      const std::uint64_t count = layout.variable ? reader.BigEndian(4, row) : layout.count;
      const std::uint64_t size = layout.bits ? (count + 7) / 8 : count * layout.elementBytes;
      const unsigned char* p = reader.Take(size, row);
      if (k == column && !(nulls != nullptr && (nulls[k / 8] & (0x80U >> (k % 8))) != 0))
        cell = CellText(fields[k], layout, count, p);
    }
    // A row of no bytes would have this loop run without end.
    if (reader.at() == start) throw TableReadError(table + " has rows of no bytes");
    cells.push_back(std::move(cell));
  }
  return cells;
}

}  // namespace kaldo::samp
