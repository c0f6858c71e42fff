// One fixed-column field of a data row, stored inline so that loading 44 580 fields allocates
// nothing. Holds at most 11 characters (the widest field), i.e. up to 22 UTF-16 code units.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace kaldo {

class FieldText {
 public:
  // Widest field in characters, and its worst case in UTF-16 units (all outside the BMP).
  static constexpr std::size_t kMaxChars = 11;
  static constexpr std::size_t kCapacity = 2 * kMaxChars;

  FieldText() = default;
  // Keeps the first kCapacity code units of `s`; fields are cut to their width before this.
  explicit FieldText(std::u16string_view s) noexcept
      : size_(static_cast<std::uint8_t>(std::min(s.size(), kCapacity))) {
    std::copy_n(s.data(), size_, units_);
  }

  std::u16string_view view() const noexcept { return {units_, size_}; }
  operator std::u16string_view() const noexcept { return view(); }  // NOLINT: a field is text
  std::u16string str() const { return std::u16string(view()); }
  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }

  friend bool operator==(const FieldText& a, const FieldText& b) noexcept { return a.view() == b.view(); }
  friend bool operator==(const FieldText& a, std::u16string_view b) noexcept { return a.view() == b; }

 private:
  char16_t units_[kCapacity] = {};
  std::uint8_t size_ = 0;
};

}  // namespace kaldo
