// The eleven texts shown for one galaxy, built from its catalogue fields in the fixed order
// (designation and type, magnitude, position, distance before diameter, supergalactic).
#pragma once

#include <cstdint>
#include <string>

#include "catalogue/catalogue.h"

namespace kaldo {

struct DisplayTexts {
  std::u16string sPGC_display;
  std::u16string spName_display;
  std::u16string sExpType_display;
  std::u16string sBmag_display;
  std::u16string sRA_display;
  std::u16string sDec_display;
  std::u16string sSGL_display;
  std::u16string sSGB_display;
  std::u16string sSGL_M87_display;
  std::u16string sDist_display;
  std::u16string sD25_display;
};

// Builds the texts of galaxy `idx` into `out`, in the display order. Throws RangeError for
// `idx` outside 1..4458 before anything is built. RangeError or ConversionError from a field
// names the galaxy, the field and the data line it was read from, and leaves `out` partly
// rebuilt, so nothing of it may be shown until this returns (the window's labels keep the
// previous galaxy's texts). rDist is set by the distance text as it is built.
void BuildDisplayTexts(const Catalogue& cat, std::int32_t idx, DisplayTexts& out, long double& rDist);

}  // namespace kaldo
