/*
 * Builds a row by writing each field at its offset in one string, padding with blanks up to the
 * field's end. Fields go in from left to right, since a field is refused when anything but blanks
 * already stands at or after its first column.
 */
#include "tools/fixed_column_row.h"

#include <stdexcept>

namespace kaldo::sample {

FixedColumnRow& FixedColumnRow::Right(int firstColumn, int width, std::string_view text) {
  Place(firstColumn, width, text, true);
  return *this;
}

FixedColumnRow& FixedColumnRow::Left(int firstColumn, int width, std::string_view text) {
  Place(firstColumn, width, text, false);
  return *this;
}

void FixedColumnRow::Place(int firstColumn, int width, std::string_view text, bool right) {
  const auto first = static_cast<std::size_t>(firstColumn - 1);
  const auto w = static_cast<std::size_t>(width);
  if (firstColumn < 1 || text.size() > w) {
    throw std::logic_error("field \"" + std::string(text) + "\" does not fit columns " +
                           std::to_string(firstColumn) + "-" + std::to_string(firstColumn + width - 1));
  }
  if (line_.size() > first && line_.find_first_not_of(' ', first) != std::string::npos) {
    throw std::logic_error("field at column " + std::to_string(firstColumn) + " overlaps the previous one");
  }
  // Resizing may also shorten the line, but the check above leaves only blanks to cut. Right(5, 4,
  // "12") gives first 4 and start 6, so the digits fill columns 7 and 8.
  line_.resize(first + w, ' ');
  const std::size_t start = right ? first + w - text.size() : first;
  line_.replace(start, text.size(), text);
}

}  // namespace kaldo::sample
