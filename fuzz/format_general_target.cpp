// FormatGeneral over every 80-bit value (denormals, infinities and NaNs included), any precision
// and any exponent width: the text is well formed and reads back as the value to P digits.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "astro/number_text.h"
#include "catalogue/errors.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"
#include "require.h"

namespace kaldo::fuzz::format_general {

namespace {

// A canonical x87 extended value from its fields: the explicit integer bit follows the exponent,
// as it does in every value arithmetic can produce (the non-canonical encodings never arise).
long double ExtendedFrom(std::uint16_t signAndExponent, std::uint64_t fraction) {
  const std::uint16_t exponent = signAndExponent & 0x7FFFu;
  std::uint64_t mantissa = fraction & 0x7FFFFFFFFFFFFFFFull;
  if (exponent != 0) mantissa |= 0x8000000000000000ull;
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &mantissa, 8);
  std::memcpy(bytes + 8, &signAndExponent, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

std::string Describe(long double value, int precision, int width, const std::u16string& text) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%.21Lg (P=%d, D=%d) -> ", value, precision, width);
  return buffer + Show(text);
}

}  // namespace

int TestOneInput(const std::uint8_t* data, std::size_t size) {
  static_assert(LDBL_MANT_DIG == 64, "the x87 80-bit format");
  FuzzInput input(data, size);
  const auto signAndExponent = input.TakeBytesAs<std::uint16_t>();
  const auto fraction = input.TakeBytesAs<std::uint64_t>();
  const auto precision = input.TakeBytesAs<std::int32_t>();
  const auto width = input.TakeBytesAs<std::int32_t>();
  const long double value = ExtendedFrom(signAndExponent, fraction);

  const std::u16string text = FormatGeneral(value, precision, width);
  const std::string what = Describe(value, precision, width, text);
  if (std::isnan(value)) {
    Require(text == u"NAN", what);
    return 0;
  }
  if (std::isinf(value)) {
    Require(text == (value < 0 ? u"-INF" : u"INF"), what);
    return 0;
  }
  if (value == 0) {
    Require(text == u"0", what);
    return 0;
  }

  const int P = precision < 2 ? 2 : (precision > 18 ? 18 : precision);
  const int D = (width < 0 || width > 4) ? 0 : width;
  Require(!text.empty() && text.size() <= 26, "length: " + what);
  Require((text[0] == u'-') == std::signbit(value), "sign: " + what);
  std::size_t digits = 0;
  bool significant = false;
  const std::size_t exponentAt = text.find(u'E');
  for (std::size_t i = 0; i < std::min(exponentAt, text.size()); ++i) {
    const char16_t c = text[i];
    Require((c >= u'0' && c <= u'9') || c == u'.' || (c == u'-' && i == 0), "character: " + what);
    if (c >= u'1' && c <= u'9') significant = true;
    if (significant && c >= u'0' && c <= u'9') ++digits;
  }
  Require(digits >= 1 && digits <= static_cast<std::size_t>(P), "significant digits: " + what);
  if (exponentAt != std::u16string::npos) {
    std::u16string_view exponent = std::u16string_view(text).substr(exponentAt + 1);
    if (!exponent.empty() && exponent[0] == u'-') exponent.remove_prefix(1);
    Require(!exponent.empty() && exponent.size() >= static_cast<std::size_t>(D), "exponent width: " + what);
    for (const char16_t c : exponent) Require(c >= u'0' && c <= u'9', "exponent: " + what);
  }

  // Rounded to P digits, the text reads back within half a unit in its last digit, allowing for
  // the intermediate rounding to 18 digits, the rounding of the read and a denormal's spacing.
  long double back = 0;
  try {
    back = ParseNumber(text);
  } catch (const ConversionError&) {
    Require(std::fabs(value) > LDBL_MAX / 1.1L, "unreadable text: " + what);  // rounded past the largest value
    return 0;
  }
  const long double tolerance = std::fabs(value) * (0.5L * std::pow(10.0L, 1 - P) + 1e-17L) + LDBL_TRUE_MIN;
  Require(std::fabs(back - value) <= tolerance, "reads back as another value: " + what);
  return 0;
}

}  // namespace kaldo::fuzz::format_general
