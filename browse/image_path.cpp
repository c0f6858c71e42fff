#include "image_path.h"

#include "catalogue/text.h"

namespace kaldo {

namespace {

bool SafeFileNamePart(std::u16string_view field) {
  for (char16_t c : field) {
    if (c == u'/' || c == u'\\' || c < 32 || c == 0x7F) return false;
  }
  // The field may carry trailing blanks; what matters is whether the name resolves to . or ..
  std::u16string_view trimmed = field;
  while (!trimmed.empty() && trimmed.back() == u' ') trimmed.remove_suffix(1);
  return trimmed != u"." && trimmed != u"..";
}

}  // namespace

std::u16string ImagePathFor(const Catalogue& cat, std::int32_t idx, bool enhanced) {
  const std::u16string_view field = cat.PGC_ar[idx];
  if (!SafeFileNamePart(field)) throw UnsafeImageNameError(idx, Utf16ToUtf8(field));
  std::u16string path = u"images/";
  path.append(field);
  if (enhanced) path.append(u"_enh");
  path.append(u".jpg");
  return path;
}

}  // namespace kaldo
