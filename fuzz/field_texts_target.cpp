// The designation, type, magnitude, position, distance and diameter texts on arbitrary fields.
// Only RangeError and ConversionError may leave them, each only where its field calls for it.
#include <cmath>
#include <string>
#include <vector>

#include "astro/designation_texts.h"
#include "astro/measurement_texts.h"
#include "astro/number_text.h"
#include "catalogue/errors.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"
#include "require.h"

namespace kaldo::fuzz::field_texts {

namespace {

// Indexes into the vector of fields, in the order the input's lines supply them, so reordering the
// names gives existing inputs another meaning. kFieldCount sizes that vector and has to stay last.
enum Field { kPgc, kName, kType, kBmag, kRa, kDec, kDcom, kDlum, kDdiam, kD25, kFieldCount };

void RequireWholeMessage(const ConversionError& e) {
  Require(WholeMessage(e, kConversionEnding), "message cut short: " + std::string(e.what()));
}

// substr clamps to the text's length, so a text shorter than the prefix compares unequal instead
// of throwing.
bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The number written between `before` and the next `after` in a display text.
long double NumberBetween(std::u16string_view text, std::u16string_view before, std::u16string_view after) {
  const std::size_t from = text.find(before);
  Require(from != std::u16string_view::npos, "no \"" + Show(before) + "\" in " + Show(text));
  const std::size_t start = from + before.size();
  // The search starts behind `before`, so an earlier `after` cannot match: in "RA: 12h 30m 49s",
  // "h " and "m " enclose "30".
  const std::size_t end = text.find(after, start);
  Require(end != std::u16string_view::npos, "no \"" + Show(after) + "\" in " + Show(text));
  // Callers run this inside their own try blocks, where a ConversionError counts as a permitted
  // outcome. Catching it here keeps a malformed display text from passing as a rejected field.
  try {
    return ParseNumber(text.substr(start, end - start));
  } catch (const ConversionError&) {
    Require(false, "not a number in " + Show(text));
  }
  return 0;
}

// A NaN fails the first comparison and an infinity fails one of the finite bounds, so neither
// counts as whole.
bool WholeNumberIn(long double x, long double low, long double high) {
  return x == std::trunc(x) && x >= low && x <= high;
}

void Designations(const std::vector<std::u16string>& f) {
  const std::u16string pgc = GET_sPGC_display(f[kPgc]);
  Require(pgc.size() <= f[kPgc].size(), "PGC text longer than its field: " + Show(pgc));

  const std::u16string_view trimmed = TrimLeftControl(f[kName]);
  try {
    const std::u16string name = GET_spName_display(f[kName]);
    const char16_t first = trimmed.empty() ? u'\0' : trimmed.front();
    const bool shown = first == u'N' || first == u'U' || first == u'I';
    // A text must appear exactly when the trimmed name starts with N, U or I: "NGC4486" needs a
    // non-empty result, "PGC0000001" an empty one.
    Require(shown != name.empty(), "principal name " + Show(f[kName]) + " -> " + Show(name));
  } catch (const RangeError&) {
    Require(trimmed.empty(), "range error for the principal name " + Show(f[kName]));
  }

  try {
    const std::u16string type = GET_sExpType_display(f[kType]);
    // Returning at all requires a code of 7 or more characters; the result may hold four
    // characters for each of the seven, 28 in total. A shorter code has to end in the RangeError
    // below.
    Require(f[kType].size() >= 7 && type.size() <= 7 * 4, "type " + Show(f[kType]) + " -> " + Show(type));
  } catch (const RangeError&) {
    Require(f[kType].size() < 7, "range error for the type code " + Show(f[kType]));
  }

  Require(StartsWith(GET_sBmag_display(f[kBmag]), u"BTmag: "), "magnitude text");
}

void Position(const std::vector<std::u16string>& f) {
  try {
    // Parsed here first because the value decides which checks apply. A field that is no number
    // goes straight to the catch below.
    const long double ra = ParseNumber(TrimLeftControl(f[kRa]));
    const std::u16string text = GET_sRA_display(f[kRa]);
    Require(StartsWith(text, u"RA: "), "RA text " + Show(text));
    if (ra >= 0 && ra < 360) {
      // Within a millionth of a second of the full circle the seconds carry up to "24h 0m 0s",
      // as 360 itself reads.
      const long double hours = NumberBetween(text, u"RA: ", u"h ");
      const long double minutes = NumberBetween(text, u"h ", u"m ");
      const long double seconds = NumberBetween(text, u"m ", u"s");
      const bool fullCircle = hours == 24 && minutes == 0 && seconds == 0;
      Require(fullCircle || (WholeNumberIn(hours, 0, 23) && WholeNumberIn(minutes, 0, 59) &&
                             WholeNumberIn(seconds, 0, 59)),
              "RA out of range: " + Show(f[kRa]) + " -> " + Show(text));
    }
  } catch (const ConversionError& e) {
    RequireWholeMessage(e);
  }

  try {
    const long double dec = ParseNumber(TrimLeftControl(f[kDec]));
    const std::u16string text = GET_sDec_display(f[kDec]);
    // A NaN fails this comparison too. Just below 1e15 a long double with a 64-bit mantissa steps
    // by about 0.00006 degrees, still finer than an arc second (about 0.00028).
    if (std::fabs(dec) < 1e15L) {
      Require(WholeNumberIn(NumberBetween(text, u"\u00B0 ", u"' "), 0, 59) &&
                  WholeNumberIn(NumberBetween(text, u"' ", u"\""), 0, 59),
              "Dec out of range: " + Show(f[kDec]) + " -> " + Show(text));
    }
  } catch (const ConversionError& e) {
    RequireWholeMessage(e);
  }

  std::u16string sgl, sgb, m87;
  try {
    GET_sSGL_sSGB_display(f[kRa], f[kDec], sgl, sgb, m87);
  } catch (const ConversionError& e) {
    RequireWholeMessage(e);
    // After a failed conversion there are no texts to check.
    return;
  }
  const std::string what = Show(f[kRa]) + ", " + Show(f[kDec]) + " -> " + Show(sgl) + Show(sgb) + Show(m87);
  const long double l = NumberBetween(sgl, u"SGL: ", u"\u00B0 ");
  const long double b = NumberBetween(sgb, u"SGB: ", u"\u00B0 ");
  const long double angle = NumberBetween(m87, u"SGL is ", u"\u00B0 ");
  // Both ends are inclusive, so a longitude shown as 360 passes. The M87 angle stops at 180
  // because its side is given in words, which the next check looks for.
  Require(l >= 0 && l <= 360 && b >= -90 && b <= 90 && angle >= 0 && angle <= 180, "supergalactic: " + what);
  Require(m87.find(u"\u00B0 left of ") != std::u16string::npos || m87.find(u"\u00B0 right of ") != std::u16string::npos,
          "direction: " + what);
}

void Distances(const std::vector<std::u16string>& f) {
  // A marker value that shows whether a failing call wrote to rDist before it threw; 12345.5 is
  // exact in binary, so == is reliable.
  constexpr long double kBefore = 12345.5L;
  long double rDist = kBefore;
  std::u16string distance;
  try {
    distance = GET_sDist_display(f[kDcom], f[kDlum], f[kDdiam], rDist);
    if (TrimLeftControl(f[kDcom]) == u"-9999") {
      Require(distance.empty() && rDist == 0, "unknown distance");
    } else {
      Require(StartsWith(distance, u"Distance: ") && distance.ends_with(u" Mly"), "distance " + Show(distance));
    }
  } catch (const ConversionError& e) {
    RequireWholeMessage(e);
    Require(rDist == kBefore, "a failed distance changed rDist");
  }
  // The diameter is tried with whatever rDist now holds, which is still the marker after a
  // failure, and with 0, so the case without a distance runs for every input.
  for (const long double known : {rDist, 0.0L}) {
    try {
      const std::u16string diameter = GET_sD25_display(f[kD25], known);
      Require(StartsWith(diameter, u"Diameter: "), "diameter " + Show(diameter));
      // Written as a negation so that a NaN distance, like zero or a negative one, must give no
      // linear size.
      if (!(known > 0)) Require(diameter.find(u"kly") == std::u16string::npos, "linear size without distance");
    } catch (const ConversionError& e) {
      RequireWholeMessage(e);
    }
  }
}

}  // namespace

int TestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const bool rawUnits = (input.TakeByte() & 1u) != 0;
  std::vector<std::u16string> fields = input.TakeRestAsTexts(rawUnits);
  // Makes every Field index valid: missing lines become empty fields and surplus ones are dropped.
  // Three lines, for example, leave kBmag to kD25 empty.
  fields.resize(kFieldCount);
  Designations(fields);
  Position(fields);
  Distances(fields);
  return 0;
}

}  // namespace kaldo::fuzz::field_texts
