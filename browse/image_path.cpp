/*
 * Joins images/ to the name PictureFileName makes from the PGC field, and turns a refused name
 * into an exception carrying the galaxy.
 */
#include "image_path.h"

#include "catalogue/picture_name.h"
#include "catalogue/text.h"

namespace kaldo {

std::u16string ImagePathFor(const Catalogue& cat, std::int32_t idx, bool enhanced) {
  const std::u16string_view field = cat.PGC_ar[idx];
  const std::optional<std::u16string> name = PictureFileName(field, enhanced);
  if (!name) throw UnsafeImageNameError(idx, Utf16ToUtf8(field));
  return u"images/" + *name;
}

}  // namespace kaldo
