// Conversions between field texts and reals. The decimal separator is always "." whatever the
// user's locale: the catalogue files are written with ".", so a "," locale must not break them.
#pragma once

#include <string>
#include <string_view>

namespace kaldo {

// Blanks (U+0020), optional sign, digits with an optional "." fraction (at least one digit),
// optional exponent, trailing blanks. Anything else, and a value too large for long double,
// throws ConversionError("'<text>' is not a valid floating point value"); a value too small
// becomes a denormal or 0.
long double ParseNumber(std::u16string_view text);

// The general number format with precision P (limited to 2..18) and exponent width D (above 4
// counts as 0). Never fails: infinities and NaN come out as "INF", "-INF" and "NAN".
std::u16string FormatGeneral(long double value, int precision, int exponentDigits);

}  // namespace kaldo
