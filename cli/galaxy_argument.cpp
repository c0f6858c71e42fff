/*
 * Resolves a command-line argument to a galaxy number from 1 to kCatalogueSize. An argument of
 * digits only is settled as a number and never tried as a PGC field; anything else is compared
 * with the stored fields.
 */
#include "galaxy_argument.h"

#include <charconv>
#include <string_view>

#include "catalogue/text.h"

namespace kaldo::cli {

namespace {

std::u16string_view TrimTrailingBlanks(std::u16string_view s) {
  while (!s.empty() && s.back() == u' ') s.remove_suffix(1);
  return s;
}

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::optional<std::int32_t> ResolveGalaxy(const Catalogue& cat, const std::string& argument, std::ostream& err) {
  if (AllDigits(argument)) {
    std::int64_t number = 0;
    const auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), number);
    // A number too long for 64 bits sets ec, so it gets the same message as 0.
    if (ec == std::errc() && end == argument.data() + argument.size() && number >= 1 &&
        number <= kCatalogueSize) {
      return static_cast<std::int32_t>(number);
    }
    err << "kaldo: no galaxy number " << argument << " (galaxy numbers run from 1 to "
        << kCatalogueSize << ")\n";
    return std::nullopt;
  }
  const std::u16string wanted = Utf8ToUtf16(argument);
  for (std::int32_t i = 1; i <= kCatalogueSize; ++i) {
    const std::u16string_view field = cat.PGC_ar[i].view();
    // The argument itself is not trimmed. The upward scan lets the lowest number win among equal
    // fields.
    if (field == wanted || TrimTrailingBlanks(field) == wanted) return i;
  }
  err << "kaldo: no galaxy has the PGC field \"" << argument << "\"\n";
  return std::nullopt;
}

}  // namespace kaldo::cli
