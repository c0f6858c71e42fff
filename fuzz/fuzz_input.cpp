/*
 * Consumes the input from the front: flag bytes first, then the rest in one piece, which leaves
 * nothing for later calls.
 */
#include "fuzz_input.h"

#include "catalogue/text.h"

namespace kaldo::fuzz {

std::uint8_t FuzzInput::TakeByte() noexcept { return TakeBytesAs<std::uint8_t>(); }

std::string_view FuzzInput::TakeRest() noexcept {
  const std::string_view rest = bytes_;
  bytes_ = {};
  return rest;
}

std::u16string FuzzInput::TakeRestAsText(bool rawUnits) {
  const std::string_view rest = TakeRest();
  if (!rawUnits) return Utf8ToUtf16(rest);
  std::u16string units;
  // A last odd byte is dropped. Bytes 34 12 give the unit 0x1234.
  for (std::size_t i = 0; i + 1 < rest.size(); i += 2) {
    units.push_back(static_cast<char16_t>(static_cast<unsigned char>(rest[i]) |
                                          (static_cast<unsigned char>(rest[i + 1]) << 8)));
  }
  return units;
}

std::vector<std::u16string> FuzzInput::TakeRestAsTexts(bool rawUnits) {
  const std::u16string all = TakeRestAsText(rawUnits);
  // Starting with one piece makes an empty input one empty text; "a" and a line feed give two.
  std::vector<std::u16string> pieces(1);
  for (const char16_t c : all) {
    if (c == u'\n') pieces.emplace_back();
    else pieces.back().push_back(c);
  }
  return pieces;
}

}  // namespace kaldo::fuzz
