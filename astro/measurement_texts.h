// The texts for a galaxy's magnitude, position (equatorial and supergalactic), distance and
// diameter. The distance text leaves the distance in rDist for the diameter text to read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kaldo {

// The supergalactic longitude taken for M87, the approximate centre of the Virgo Cluster, on the
// supergalactic equator: the point the angle along that equator is measured from.
inline constexpr long double kM87SglDeg = 103.0L;

// Millions of light years in a megaparsec, as the distance text converts.
inline constexpr long double kMlyPerMpc = 3.26156L;

// "BTmag: 12.34", or "BTmag: not available" for "-99.99". Never fails.
std::u16string GET_sBmag_display(std::u16string_view IN_Str);
// "RA: 12h 30m 49s" from decimal degrees; whole seconds (after rounding to a millionth).
std::u16string GET_sRA_display(std::u16string_view IN_Str);
// "Dec: 12° 23' 28\"" from decimal degrees; only the degrees carry a sign;
// the seconds as for the right ascension.
std::u16string GET_sDec_display(std::u16string_view IN_Str);
// "SGL: 103.4° ", "SGB: -1.851° " and the angle from M87 along the supergalactic equator.
void GET_sSGL_sSGB_display(std::u16string_view IN_Str_RA, std::u16string_view IN_Str_Dec,
                           std::u16string& OUT_Str_SGL, std::u16string& OUT_Str_SGB,
                           std::u16string& OUT_Str_SGL_M87);
// "Distance: 177.1 Mly" from the three distances in Mpc, or "" for "-9999". Sets rDist
// (millions of light years, 0 when unknown); on a conversion error rDist keeps its value.
std::u16string GET_sDist_display(std::u16string_view IN_Str1, std::u16string_view IN_Str2,
                                 std::u16string_view IN_Str3, long double& rDist);
// "Diameter: 1.585 arc min;  81.65 kly"; the linear part only when rDist > 0.
std::u16string GET_sD25_display(std::u16string_view IN_Str, long double rDist);

// The values behind the distance and diameter texts, for exports that want the numbers.
// The mean of the three distances in millions of light years; nothing for "-9999" in the first
// field. Throws ConversionError for a field that does not parse.
std::optional<long double> MeanDistanceMly(std::u16string_view IN_Str1, std::u16string_view IN_Str2,
                                           std::u16string_view IN_Str3);
// The diameter in arc minutes from its decimal-log field; nothing for "-99.99".
std::optional<long double> D25ArcMin(std::u16string_view IN_Str);
// The linear diameter in thousands of light years; meaningful only for a distance above 0.
long double LinearDiameterKly(long double d25ArcMin, long double distMly);

}  // namespace kaldo
