// The catalogue search on arbitrary entries and arbitrary PGC fields and principal names.
#include <memory>
#include <string>
#include <vector>

#include "astro/designation_texts.h"
#include "browse/search.h"
#include "catalogue/text.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"
#include "require.h"

namespace kaldo::fuzz::search {

namespace {

constexpr std::int32_t kMaxGalaxies = 32;

std::u16string_view PrefixOf(SearchKind kind) {
  switch (kind) {
    case SearchKind::NGC: return u"NGC";
    case SearchKind::UGC: return u"UGC";
    case SearchKind::IC: return u"IC";
    case SearchKind::PGC: break;
  }
  return u"PGC";
}

// Whether galaxy g matches `entry` by the rules of its catalogue.
bool Matches(const Catalogue& cat, SearchKind kind, std::int32_t g, std::u16string_view entry) {
  if (kind == SearchKind::PGC) return Contains(cat.PGC_ar[g], entry);
  const std::u16string_view name = cat.pName_ar[g];
  return Contains(name, entry) && Contains(name, PrefixOf(kind)) && PrefixRuleMatches(kind, name, entry);
}

std::u16string_view TrimBlanksRight(std::u16string_view s) {
  while (!s.empty() && s.back() == u' ') s.remove_suffix(1);
  return s;
}

// A name the catalogue writes in its usual form: blanks, the prefix, digits, then padding blanks.
bool UsualName(std::u16string_view name, std::u16string_view prefix) {
  std::u16string_view rest = TrimBlanksRight(name);
  while (!rest.empty() && rest.front() == u' ') rest.remove_prefix(1);
  if (rest.substr(0, prefix.size()) != prefix) return false;
  for (const char16_t c : rest.substr(prefix.size())) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

}  // namespace

int TestOneInput(const std::uint8_t* data, std::size_t size) {
  // A catalogue is large; one serves every run, its first entries overwritten each time.
  static const std::unique_ptr<Catalogue> cat = std::make_unique<Catalogue>();
  FuzzInput input(data, size);
  const std::uint8_t flags = input.TakeByte();
  const auto kind = static_cast<SearchKind>(flags & 3u);
  const std::vector<std::u16string> texts = input.TakeRestAsTexts((flags & 4u) != 0);
  const std::u16string& entry = texts[0];
  for (std::int32_t g = 1; g <= kMaxGalaxies; ++g) {
    const auto at = static_cast<std::size_t>(2 * g - 1);
    cat->PGC_ar[g] = FieldText(at < texts.size() ? std::u16string_view(texts[at]) : std::u16string_view());
    cat->pName_ar[g] = FieldText(at + 1 < texts.size() ? std::u16string_view(texts[at + 1]) : std::u16string_view());
    // Also on the untruncated text, longer than any field.
    if (at + 1 < texts.size()) (void)PrefixRuleMatches(kind, texts[at + 1], entry);
  }

  const std::int32_t found = FindGalaxy(*cat, kind, entry);
  const std::string what = "entry " + Show(entry) + " found " + std::to_string(found);
  Require(found >= 0 && found <= kMaxGalaxies, what);
  if (entry.empty()) Require(found == 0, "an empty entry matched: " + what);
  for (std::int32_t g = 1; g <= (found == 0 ? kMaxGalaxies : found - 1); ++g) {
    Require(!Matches(*cat, kind, g, entry), "an earlier galaxy " + std::to_string(g) + " matches: " + what);
  }
  if (found != 0) Require(Matches(*cat, kind, found, entry), "the galaxy found does not match: " + what);

  // What the principal-name text shows after "NGC ", "UGC " or "IC " finds that galaxy or an
  // earlier one, for names written the usual way.
  if (kind == SearchKind::PGC) return 0;
  const std::u16string_view prefix = PrefixOf(kind);
  for (std::int32_t g = 1; g <= kMaxGalaxies; ++g) {
    const std::u16string_view name = cat->pName_ar[g];
    if (!UsualName(name, prefix)) continue;
    const std::u16string shown = GET_spName_display(name);
    const std::u16string typed(TrimBlanksRight(std::u16string_view(shown).substr(prefix.size() + 1)));
    if (typed.empty()) continue;
    const std::int32_t hit = FindGalaxy(*cat, kind, typed);
    Require(hit >= 1 && hit <= g, "name " + Show(name) + " shown as " + Show(shown) + " is not found by " +
                                      Show(typed) + " (found " + std::to_string(hit) + ")");
  }
  return 0;
}

}  // namespace kaldo::fuzz::search
