// One line of a fixed-column data file, built by placing each field at its 1-based columns.
// A field that does not fit its columns is a programming error and throws std::logic_error.
#pragma once

#include <string>
#include <string_view>

namespace kaldo::sample {

class FixedColumnRow {
 public:
  // `text` right-aligned in columns firstColumn .. firstColumn + width - 1.
  FixedColumnRow& Right(int firstColumn, int width, std::string_view text);
  // `text` left-aligned, blank-filled to the width.
  FixedColumnRow& Left(int firstColumn, int width, std::string_view text);

  const std::string& str() const noexcept { return line_; }

 private:
  void Place(int firstColumn, int width, std::string_view text, bool right);

  std::string line_;
};

}  // namespace kaldo::sample
