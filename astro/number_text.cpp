#include "astro/number_text.h"

#include <locale.h>  // newlocale, locale_t
#include <stdlib.h>  // strtold_l

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "catalogue/errors.h"
#include "catalogue/text.h"

namespace kaldo {

namespace {

bool IsDigit(char16_t c) noexcept { return c >= u'0' && c <= u'9'; }

// strtold_l under a private "C" locale: the grammar has already been checked, so this only has
// to turn validated ASCII into the correctly rounded extended value, untouched by the user's locale.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

[[noreturn]] void Reject(std::u16string_view text) { throw ConversionError(Utf16ToUtf8(text)); }

}  // namespace

long double ParseNumber(std::u16string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == u' ') ++i;
  const std::size_t start = i;

  if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
  std::size_t mantissaDigits = 0;
  while (i < n && IsDigit(text[i])) ++i, ++mantissaDigits;
  if (i < n && text[i] == u'.') {
    ++i;
    while (i < n && IsDigit(text[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) Reject(text);

  if (i < n && (text[i] == u'E' || text[i] == u'e')) {
    ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < n && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) Reject(text);
  }
  const std::size_t end = i;

  while (i < n && text[i] == u' ') ++i;
  if (i != n) Reject(text);

  // Every unit between start and end is ASCII now, so narrowing is exact.
  std::string ascii(end - start, '\0');
  std::transform(text.begin() + static_cast<std::ptrdiff_t>(start),
                 text.begin() + static_cast<std::ptrdiff_t>(end), ascii.begin(),
                 [](char16_t c) { return static_cast<char>(c); });

  const long double value = strtold_l(ascii.c_str(), nullptr, CLocale());
  // Too large for the 80-bit format: refused rather than shown as infinity. Underflow towards
  // zero is kept, as it is the nearest value there is.
  if (std::isinf(value)) Reject(text);
  return value;
}

std::u16string FormatGeneral(long double value, int precision, int exponentDigits) {
  if (std::isnan(value)) return u"NAN";
  if (std::isinf(value)) return value < 0 ? u"-INF" : u"INF";
  if (value == 0.0L) return u"0";

  const std::size_t P = static_cast<std::size_t>(std::clamp(precision, 2, 18));
  const int D = (exponentDigits > 4 || exponentDigits < 0) ? 0 : exponentDigits;

  // The value to 18 significant digits, rounded to nearest. Only the digits and the exponent
  // are read back, so whatever decimal point the C library writes does not matter.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(value));
  std::string digits;
  const char* p = buffer;
  for (; *p != '\0' && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits += *p;
  }
  // |v| = d1.d2... x 10^e = 0.d1d2... x 10^(e + 1).
  int E = static_cast<int>(std::strtol(p + 1, nullptr, 10)) + 1;

  // Cut to P digits; the first dropped digit decides, 5 rounding up.
  const bool roundUp = P < digits.size() && digits[P] >= '5';
  digits.resize(P);
  if (roundUp) {
    std::size_t k = P;
    while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
    if (k > 0) {
      ++digits[k - 1];
    } else {
      digits.insert(digits.begin(), '1');  // 9...9 became 10...0: one digit position more
      ++E;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());

  std::string out;
  if (value < 0) out += '-';
  if (E >= -3 && E <= static_cast<int>(P)) {
    if (E > 0) {
      out += digits.substr(0, static_cast<std::size_t>(E));
      if (n < E) out.append(static_cast<std::size_t>(E - n), '0');
      if (n > E) out += '.' + digits.substr(static_cast<std::size_t>(E));
    } else {
      out += "0.";
      out.append(static_cast<std::size_t>(-E), '0');
      out += digits;
    }
  } else {
    out += digits[0];
    if (n > 1) out += '.' + digits.substr(1);
    out += 'E';
    const int exponent = E - 1;
    if (exponent < 0) out += '-';
    const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(magnitude.size()) < D) out.append(static_cast<std::size_t>(D) - magnitude.size(), '0');
    out += magnitude;
  }
  return std::u16string(out.begin(), out.end());
}

}  // namespace kaldo
