// The picture file of a galaxy: "images/" + PGC field as stored + "_enh" (enhanced) + ".jpg".
// The field comes from a data file, so names that would leave images/ are refused.
#pragma once

#include <cstdint>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/errors.h"

namespace kaldo {

// A PGC field that would make the picture name leave images/ (a separator, "." or "..",
// a control character). No file is opened for it.
class UnsafeImageNameError : public KaldoError {
 public:
  UnsafeImageNameError(int galaxy, const std::string& field)
      : KaldoError("Galaxy " + std::to_string(galaxy) + ": the PGC field \"" + QuotableText(field) +
                   "\" cannot name a picture file in images/ (it holds a path separator, a control "
                   "character, or names \".\" or \"..\")."),
        galaxy_(galaxy) {}
  int galaxy() const noexcept { return galaxy_; }

 private:
  int galaxy_;
};

// The relative path of galaxy `idx`'s picture. Throws RangeError for an `idx` out of range and
// UnsafeImageNameError for a field that holds '/', '\', a control character, or is "." or "..".
std::u16string ImagePathFor(const Catalogue& cat, std::int32_t idx, bool enhanced);

}  // namespace kaldo
