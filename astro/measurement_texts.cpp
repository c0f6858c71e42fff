#include "astro/measurement_texts.h"

#include <cmath>

#include "astro/coord_transformations.h"
#include "astro/number_text.h"
#include "catalogue/text.h"

namespace kaldo {

namespace {

constexpr std::u16string_view kDegreeSign = u"\u00B0";

struct Sexagesimal {
  long double whole;  // hours or degrees
  long double minutes;
  long double seconds;
};

// Splits a non-negative count of seconds into whole hours (or degrees), minutes and seconds.
// The seconds are first rounded to a millionth: the catalogue's six decimals of a degree then
// give the seconds they stand for, where 50.99999... from the binary conversion would lose one.
// A value that rounds up to a whole second carries on into the minutes and the hours.
Sexagesimal WholeSexagesimal(long double seconds) {
  constexpr long double kMicro = 1e6L;
  // Counts of millionths are exact only below 2^64 (a long double's 64-bit significand); past
  // that (a declination of some 5e9 degrees) the fraction of a second is lost anyway, and the
  // seconds are cut so that they stay whole.
  constexpr long double kExactMicro = 18446744073709551616.0L;
  const long double micro = std::round(seconds * kMicro);
  // Whole counts from here on, so every remainder and quotient below is exact.
  const long double wholeSeconds =
      micro < kExactMicro ? (micro - std::fmod(micro, kMicro)) / kMicro : std::floor(seconds);
  const long double secs = std::fmod(wholeSeconds, 60.0L);
  const long double wholeMinutes = (wholeSeconds - secs) / 60.0L;
  const long double mins = std::fmod(wholeMinutes, 60.0L);
  return {(wholeMinutes - mins) / 60.0L, mins, secs};
}

}  // namespace

std::u16string GET_sBmag_display(std::u16string_view IN_Str) {
  std::u16string_view S = TrimLeftControl(IN_Str);
  // An exact text match: another spelling of the same number, such as "-99.990", is shown as it
  // stands.
  if (S == u"-99.99") S = u"not available";
  return u"BTmag: " + std::u16string(S);
}

std::u16string GET_sRA_display(std::u16string_view IN_Str) {
  const long double rRA = ParseNumber(TrimLeftControl(IN_Str));
  // 240 seconds of time to the degree.
  const Sexagesimal parts = WholeSexagesimal(std::fabs(rRA) * 240.0L);
  // A negative right ascension carries its sign on every part, as a truncated difference would.
  const long double sign = rRA < 0.0L ? -1.0L : 1.0L;
  const std::u16string sRA_h = FormatGeneral(sign * parts.whole, 2, 0) + u"h ";
  const std::u16string sRA_m = FormatGeneral(sign * parts.minutes, 2, 0) + u"m ";
  const std::u16string sRA_s = FormatGeneral(sign * parts.seconds, 2, 0) + u"s";
  return u"RA: " + sRA_h + sRA_m + sRA_s;
}

std::u16string GET_sDec_display(std::u16string_view IN_Str) {
  const long double rDec = ParseNumber(TrimLeftControl(IN_Str));
  const Sexagesimal parts = WholeSexagesimal(std::fabs(rDec) * 3600.0L);
  std::u16string sDec_d = rDec < 0.0L ? u"-" : u"";
  sDec_d += FormatGeneral(parts.whole, 3, 0);
  sDec_d += kDegreeSign;
  sDec_d += u' ';
  const std::u16string sDec_m = FormatGeneral(parts.minutes, 2, 0) + u"' ";
  const std::u16string sDec_s = FormatGeneral(parts.seconds, 2, 0) + u"\"";
  return u"Dec: " + sDec_d + sDec_m + sDec_s;
}

void GET_sSGL_sSGB_display(std::u16string_view IN_Str_RA, std::u16string_view IN_Str_Dec,
                           std::u16string& OUT_Str_SGL, std::u16string& OUT_Str_SGB,
                           std::u16string& OUT_Str_SGL_M87) {
  // Both fields are parsed before any output is assigned, so a conversion error leaves all three
  // texts unchanged.
  const long double r_RA = ParseNumber(TrimLeftControl(IN_Str_RA));
  const long double r_Dec = ParseNumber(TrimLeftControl(IN_Str_Dec));
  long double r_SGL = 0.0L;
  long double r_SGB = 0.0L;
  CoordTransformations::EquSupraGal(r_RA, r_Dec, r_SGL, r_SGB);

  OUT_Str_SGL = u"SGL: " + FormatGeneral(r_SGL, 4, 1) + std::u16string(kDegreeSign) + u" ";
  OUT_Str_SGB = u"SGB: " + FormatGeneral(r_SGB, 4, 1) + std::u16string(kDegreeSign) + u" ";

  // The shorter arc along the supergalactic equator: "left" is towards increasing longitude.
  const long double delta = r_SGL - kM87SglDeg;
  long double r_SGL_M87 = 0.0L;
  std::u16string_view s_SGL_M87_direction;
  // With r_SGL in [0, 360], delta lies in [-103, 257], so only the positive side can pass half a
  // turn. A longitude of 303 gives 200, shown as 160 to the right.
  if (delta > 180.0L) {
    r_SGL_M87 = 360.0L - delta;
    s_SGL_M87_direction = u"right";
  } else if (delta >= 0.0L) {
    r_SGL_M87 = delta;
    s_SGL_M87_direction = u"left";
  } else {
    r_SGL_M87 = -delta;
    s_SGL_M87_direction = u"right";
  }
  OUT_Str_SGL_M87 = u"SGL is " + FormatGeneral(r_SGL_M87, 3, 1) + std::u16string(kDegreeSign) + u" " +
                    std::u16string(s_SGL_M87_direction) +
                    u" of approximate Virgo Cluster center, along supergalactic equator";
}

std::optional<long double> MeanDistanceMly(std::u16string_view IN_Str1, std::u16string_view IN_Str2,
                                           std::u16string_view IN_Str3) {
  const std::u16string_view S1 = TrimLeftControl(IN_Str1);
  // Must precede parsing: "-9999" is a valid number and would enter the mean as a negative
  // distance. Only the first field is tested for it.
  if (S1 == u"-9999") return std::nullopt;
  const long double rDcom = ParseNumber(S1);
  const long double rDlum = ParseNumber(TrimLeftControl(IN_Str2));
  const long double rDdiam = ParseNumber(TrimLeftControl(IN_Str3));
  const long double meanMpc = (rDcom + rDlum + rDdiam) / 3.0L;
  return meanMpc * kMlyPerMpc;
}

std::optional<long double> D25ArcMin(std::u16string_view IN_Str) {
  const std::u16string_view S = TrimLeftControl(IN_Str);
  if (S == u"-99.99") return std::nullopt;
  const long double rD25 = ParseNumber(S);
  // The field is the decimal log of the diameter in tenths of an arc minute: 1.2 gives 15.85
  // tenths, or 1.585 arc minutes.
  return std::pow(10.0L, rD25) / 10.0L;
}

// Small-angle arc length, angle in radians times distance; the 1000 turns millions of light years
// into thousands. 1.585 arc minutes at 177.1 Mly gives about 81.65 kly.
long double LinearDiameterKly(long double d25ArcMin, long double distMly) {
  const long double rD25_deg = d25ArcMin / 60.0L;
  const long double rD25_rad = rD25_deg * CoordTransformations::kRadPerDeg;
  return rD25_rad * 1000.0L * distMly;
}

std::u16string GET_sDist_display(std::u16string_view IN_Str1, std::u16string_view IN_Str2,
                                 std::u16string_view IN_Str3, long double& rDist) {
  // All three parse before rDist changes, so a bad field leaves the previous distance.
  const std::optional<long double> meanMly = MeanDistanceMly(IN_Str1, IN_Str2, IN_Str3);
  // Zero marks an unknown distance, which GET_sD25_display tests before adding the linear size.
  rDist = meanMly.value_or(0.0L);
  if (!meanMly) return {};
  return u"Distance: " + FormatGeneral(rDist, 4, 2) + u" Mly";
}

std::u16string GET_sD25_display(std::u16string_view IN_Str, long double rDist) {
  const std::optional<long double> rD25_min = D25ArcMin(IN_Str);
  if (!rD25_min) return u"Diameter: not available";
  std::u16string text = u"Diameter: " + FormatGeneral(*rD25_min, 4, 3) + u" arc min";
  if (rDist > 0.0L) text += u";  " + FormatGeneral(LinearDiameterKly(*rD25_min, rDist), 4, 0) + u" kly";
  return text;
}

}  // namespace kaldo
