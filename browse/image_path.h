// The picture file of a galaxy: "images/" + PGC field as stored + "_enh" (enhanced) + ".jpg".
// The field comes from a data file, so names that would leave images/ are refused.
#pragma once

#include <cstdint>
#include <string>

#include "catalogue/catalogue.h"

namespace kaldo {

// The relative path of galaxy `idx`'s picture. Throws RangeError for an `idx` out of range and
// UnsafeImageNameError for a field that holds '/', '\', a control character, or is "." or "..".
std::u16string ImagePathFor(const Catalogue& cat, std::int32_t idx, bool enhanced);

}  // namespace kaldo
