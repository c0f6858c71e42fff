// The rows of a VOTable written in BINARY or BINARY2 form, as TOPCAT and STILTS may send them:
// the base64 stream decoded and walked field by field, by the sizes the FIELDs' datatypes and
// arraysizes give, to read one column.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kaldo::samp {

struct BinaryField {
  std::string datatype;   // "int", "char", ...
  std::string arraysize;  // "" for one value, "8", "3x2", "*", "10*", ...
};

// Each row's cell in `column` as text: an integer in decimal, characters as they are (up to a
// NUL), anything else empty; none where BINARY2 flags the cell null. `base64` is the STREAM's
// text. `table` begins every message ("The table at ..."). Throws TableSizeError past `maxRows`
// rows, and TableReadError for a stream that is not base64, a datatype or arraysize that is not
// VOTable's, or rows cut short.
std::vector<std::optional<std::string>> ReadBinaryColumn(std::string_view base64, const std::vector<BinaryField>& fields,
                                                         std::size_t column, bool binary2, std::size_t maxRows,
                                                         const std::string& table);

}  // namespace kaldo::samp
