#include "picture_name.h"

namespace kaldo {

std::optional<std::u16string> PictureFileName(std::u16string_view pgcField, bool enhanced) {
  for (char16_t c : pgcField) {
    if (c == u'/' || c == u'\\' || c < 32 || c == 0x7F) return std::nullopt;
  }
  // The field may carry trailing blanks; what matters is whether the name resolves to . or ..
  std::u16string_view trimmed = pgcField;
  while (!trimmed.empty() && trimmed.back() == u' ') trimmed.remove_suffix(1);
  if (trimmed == u"." || trimmed == u"..") return std::nullopt;
  std::u16string name(pgcField);
  if (enhanced) name.append(u"_enh");
  name.append(u".jpg");
  return name;
}

}  // namespace kaldo
