/*
 * Parses the entry and the catalogue's own fields with the same ParseDesignation, so both sides
 * are compared in one normal form. SearchCatalogue settles which catalogue to search, then scans
 * from galaxy 1 and stops at the first one Names accepts.
 */
#include "search.h"

#include <array>

namespace kaldo {

namespace {

// No prefix here begins with another, so the order of the tests does not matter; a new entry such
// as a longer form of UGC would have to stand before it.
constexpr std::array<std::pair<SearchKind, std::u16string_view>, 4> kPrefixes{{
    {SearchKind::PGC, u"PGC"}, {SearchKind::NGC, u"NGC"}, {SearchKind::UGC, u"UGC"}, {SearchKind::IC, u"IC"}}};

bool IsBlank(char16_t c) { return c <= u' '; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }
bool IsLetter(char16_t c) { return Upper(c) >= u'A' && Upper(c) <= u'Z'; }

void SkipBlanks(std::u16string_view& s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
}

// Removes a catalogue prefix, in any case, from the front of `s` and says which one it was.
std::optional<SearchKind> TakePrefix(std::u16string_view& s) {
  for (const auto& [kind, prefix] : kPrefixes) {
    if (s.size() < prefix.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < prefix.size(); ++k) same = same && Upper(s[k]) == prefix[k];
    if (!same) continue;
    s.remove_prefix(prefix.size());
    return kind;
  }
  return std::nullopt;
}

// The galaxy's own designation in the table the search kind reads. The PGC column holds PGC
// numbers whether or not its field spells the prefix; a principal name must spell its catalogue.
bool Names(const Catalogue& cat, SearchKind kind, std::int32_t i, const Designation& wanted) {
  const std::optional<Designation> own = ParseDesignation(kind == SearchKind::PGC ? cat.PGC_ar[i] : cat.pName_ar[i]);
  if (!own || own->number.empty()) return false;
  // A bare "224" counts as PGC in the PGC column, while a principal name without a prefix matches
  // no search.
  const bool sameCatalogue = own->catalogue ? *own->catalogue == kind : kind == SearchKind::PGC;
  return sameCatalogue && own->number == wanted.number && own->suffix == wanted.suffix;
}

}  // namespace

// Consumes the text from the front: " ngc 01903b" loses its blank, then NGC, then a blank, then
// the digits, stored as "1903", then the letter, stored as 'B'.
std::optional<Designation> ParseDesignation(std::u16string_view text) {
  Designation d;
  SkipBlanks(text);
  d.catalogue = TakePrefix(text);
  SkipBlanks(text);
  std::size_t digits = 0;
  while (digits < text.size() && IsDigit(text[digits])) ++digits;
  const std::u16string_view number = text.substr(0, digits);
  text.remove_prefix(digits);
  if (!number.empty()) {
    const std::size_t firstNonZero = number.find_first_not_of(u'0');
    // All zeros become "0", since an empty number means that none was written. Digits stay text,
    // so a long entry cannot overflow.
    d.number = firstNonZero == std::u16string_view::npos ? u"0" : number.substr(firstNonZero);
    if (!text.empty() && IsLetter(text.front())) {
      d.suffix = Upper(text.front());
      text.remove_prefix(1);
    }
  }
  SkipBlanks(text);
  // Leftovers refuse the whole text: "UGCA 086" stops at the A after UGC, and "224 NED01" at the N
  // after the blank.
  if (!text.empty()) return std::nullopt;
  return d;
}

SearchResult SearchCatalogue(const Catalogue& cat, SearchKind checked, std::u16string_view entry) {
  SearchResult result;
  result.kind = checked;
  const std::optional<Designation> wanted = ParseDesignation(entry);
  // An entry that cannot be parsed reports NotFound with prefixed still false, even if it began
  // with a prefix.
  if (!wanted) return result;
  if (wanted->catalogue) {
    result.kind = *wanted->catalogue;
    result.prefixed = true;
  }
  if (wanted->number.empty()) {
    result.outcome = SearchOutcome::NoNumber;
    return result;
  }
  for (std::int32_t i = 1; i <= kCatalogueSize; ++i) {
    if (!Names(cat, result.kind, i, *wanted)) continue;
    result.outcome = SearchOutcome::Found;
    result.galaxy = i;
    return result;
  }
  return result;
}

// Found would also give the "NOT Found" text, so callers must handle that outcome first.
std::u16string_view OutcomeText(const SearchResult& result) {
  return result.outcome == SearchOutcome::NoNumber ? kNoNumberText : kNotFoundText;
}

}  // namespace kaldo
