// ParseNumber on arbitrary texts: a finite value or the conversion error quoting the text.
#include <cmath>

#include "astro/number_text.h"
#include "catalogue/errors.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"
#include "require.h"

namespace kaldo::fuzz::parse_number {

namespace {

// The characters an accepted text may consist of. This is a necessary condition, not a grammar:
// "E+" passes here, too.
bool NumberCharacter(char16_t c) {
  return (c >= u'0' && c <= u'9') || c == u' ' || c == u'+' || c == u'-' || c == u'.' || c == u'E' ||
         c == u'e';
}

}  // namespace

int TestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const bool rawUnits = (input.TakeByte() & 1u) != 0;
  const std::u16string text = input.TakeRestAsText(rawUnits);
  long double value = 0;
  try {
    value = ParseNumber(text);
  } catch (const ConversionError& e) {
    // Both sides are UTF-8, so a raw input with lone surrogates is compared after conversion.
    Require(e.text() == Utf16ToUtf8(text), "the error quotes another text than " + Show(text));
    Require(WholeMessage(e, kConversionEnding), "message cut short: " + std::string(e.what()));
    return 0;
  }
  // Reached just when ParseNumber accepted the text: a number too large for a long double must
  // have thrown, not come back as infinity.
  Require(std::isfinite(value), "non-finite value from " + Show(text));
  for (const char16_t c : text) Require(NumberCharacter(c), "accepted a foreign character in " + Show(text));
  return 0;
}

}  // namespace kaldo::fuzz::parse_number
