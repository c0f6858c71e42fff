#include "search.h"

#include <span>

#include "catalogue/text.h"

namespace kaldo {

namespace {

// The catalogue prefix with as many leading zeros as the name text drops, longest first; the
// last pattern is the prefix itself, also the test for whether a name belongs to the catalogue.
std::span<const std::u16string_view> PatternsOf(SearchKind kind) {
  static constexpr std::u16string_view kNgc[] = {u"NGC00", u"NGC0", u"NGC"};
  static constexpr std::u16string_view kUgc[] = {u"UGC000", u"UGC00", u"UGC0", u"UGC"};
  static constexpr std::u16string_view kIc[] = {u"IC0", u"IC"};
  switch (kind) {
    case SearchKind::NGC: return kNgc;
    case SearchKind::UGC: return kUgc;
    case SearchKind::IC: return kIc;
    case SearchKind::PGC: break;
  }
  return {};
}

}  // namespace

bool PrefixRuleMatches(SearchKind kind, std::u16string_view name, std::u16string_view entry) {
  std::u16string StrBufn(name);
  for (std::u16string_view pattern : PatternsOf(kind)) StrBufn = ReplaceFirst(StrBufn, pattern, u" ");
  std::u16string_view rest = TrimLeftControl(StrBufn);
  // Name fields are padded with blanks to their width, and a blank cannot be typed into the
  // search box: without this, every padded name could never be found by the number it shows.
  while (!rest.empty() && rest.back() == u' ') rest.remove_suffix(1);
  return rest == entry;
}

std::int32_t FindGalaxy(const Catalogue& cat, SearchKind kind, std::u16string_view entry) {
  if (kind == SearchKind::PGC) {
    for (std::int32_t i = 1; i <= kCatalogueSize; ++i) {
      if (Contains(cat.PGC_ar[i], entry)) return i;
    }
    return 0;
  }
  const std::u16string_view prefix = PatternsOf(kind).back();
  for (std::int32_t i = 1; i <= kCatalogueSize; ++i) {
    const std::u16string_view name = cat.pName_ar[i];
    if (!Contains(name, entry)) continue;
    if (Contains(name, prefix) && PrefixRuleMatches(kind, name, entry)) return i;
  }
  return 0;
}

}  // namespace kaldo
