// Takes a fuzzer's bytes apart into the values a target needs: flag bytes, fixed-size numbers and
// texts. Running out of bytes is no error: what is missing reads as zero or as an empty text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace kaldo::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) noexcept
      : bytes_(reinterpret_cast<const char*>(data), size) {}

  std::uint8_t TakeByte() noexcept;

  // sizeof(T) bytes copied into a T (zero-filled when fewer remain).
  template <typename T>
  T TakeBytesAs() noexcept {
    unsigned char raw[sizeof(T)] = {};
    const std::size_t n = std::min(sizeof(T), bytes_.size());
    std::memcpy(raw, bytes_.data(), n);
    bytes_.remove_prefix(n);
    T value;
    std::memcpy(&value, raw, sizeof(T));
    return value;
  }

  std::string_view TakeRest() noexcept;

  // The rest as UTF-16: decoded from UTF-8 (invalid sequences become U+FFFD, as in the data
  // files), or, when `rawUnits`, taken as little-endian 16-bit units so that lone surrogates
  // and any other unit can occur.
  std::u16string TakeRestAsText(bool rawUnits);

  // TakeRestAsText split at every line feed: one text per piece, empty pieces included.
  std::vector<std::u16string> TakeRestAsTexts(bool rawUnits);

 private:
  std::string_view bytes_;
};

}  // namespace kaldo::fuzz
