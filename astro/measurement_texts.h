// The texts for a galaxy's magnitude, position (equatorial and supergalactic), distance and
// diameter. The distance text leaves the distance in rDist for the diameter text to read.
#pragma once

#include <string>
#include <string_view>

namespace kaldo {

// "BTmag: 12.34", or "BTmag: not available" for "-99.99". Never fails.
std::u16string GET_sBmag_display(std::u16string_view IN_Str);
// "RA: 12h 30m 49s" from decimal degrees; every part truncated.
std::u16string GET_sRA_display(std::u16string_view IN_Str);
// "Dec: 12° 23' 28\"" from decimal degrees; only the degrees carry a sign.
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

}  // namespace kaldo
