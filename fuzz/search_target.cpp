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

// Whether galaxy g carries the designation `wanted` in the catalogue `kind`.
bool Matches(const Catalogue& cat, SearchKind kind, std::int32_t g, const Designation& wanted) {
  const std::optional<Designation> own = ParseDesignation(kind == SearchKind::PGC ? cat.PGC_ar[g] : cat.pName_ar[g]);
  if (!own || own->number.empty() || own->number != wanted.number || own->suffix != wanted.suffix) return false;
  return own->catalogue ? *own->catalogue == kind : kind == SearchKind::PGC;
}

std::u16string WithAsciiCase(std::u16string_view s, bool upper) {
  std::u16string result(s);
  for (char16_t& c : result) {
    if (upper && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (!upper && c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return result;
}

// The designation written again with its prefix, extra leading zeros and its suffix in lower case.
std::u16string Rewritten(const Designation& d, SearchKind kind) {
  std::u16string text = WithAsciiCase(PrefixOf(kind), false);
  text += u"  000";
  text += d.number;
  if (d.suffix != 0) text += WithAsciiCase(std::u16string(1, d.suffix), false);
  return text;
}

std::u16string_view TrimBlanksRight(std::u16string_view s) {
  while (!s.empty() && s.back() == u' ') s.remove_suffix(1);
  return s;
}

// A name the catalogue writes in its usual form: blanks, the prefix, digits not all zero (the
// name text drops zeros after the prefix, and would show "NGC0" as "NGC "), then padding blanks.
bool UsualName(std::u16string_view name, std::u16string_view prefix) {
  std::u16string_view rest = TrimBlanksRight(name);
  while (!rest.empty() && rest.front() == u' ') rest.remove_prefix(1);
  if (rest.substr(0, prefix.size()) != prefix) return false;
  rest.remove_prefix(prefix.size());
  for (const char16_t c : rest) {
    if (c < u'0' || c > u'9') return false;
  }
  return rest.find_first_not_of(u'0') != std::u16string_view::npos;
}

bool SameResult(const SearchResult& a, const SearchResult& b) {
  return a.outcome == b.outcome && a.kind == b.kind && a.galaxy == b.galaxy;
}

// What the principal-name text shows ("NGC 224  ") finds that galaxy or an earlier one of the
// same designation, whichever catalogue is checked, for names written the usual way.
void RequireShownNamesFound(const Catalogue& cat, SearchKind checked) {
  for (const SearchKind kind : {SearchKind::NGC, SearchKind::UGC, SearchKind::IC}) {
    const std::u16string_view prefix = PrefixOf(kind);
    for (std::int32_t g = 1; g <= kMaxGalaxies; ++g) {
      const std::u16string_view name = cat.pName_ar[g];
      if (!UsualName(name, prefix)) continue;
      const std::u16string shown = GET_spName_display(name);
      const SearchResult hit = SearchCatalogue(cat, checked, shown);
      Require(hit.galaxy >= 1 && hit.galaxy <= g && hit.kind == kind,
              "name " + Show(name) + " shown as " + Show(shown) + " is not found (found " +
                  std::to_string(hit.galaxy) + ")");
    }
  }
}

}  // namespace

int TestOneInput(const std::uint8_t* data, std::size_t size) {
  // A catalogue is large; one serves every run, its first entries overwritten each time.
  static const std::unique_ptr<Catalogue> cat = std::make_unique<Catalogue>();
  FuzzInput input(data, size);
  const std::uint8_t flags = input.TakeByte();
  const auto checked = static_cast<SearchKind>(flags & 3u);
  const std::vector<std::u16string> texts = input.TakeRestAsTexts((flags & 4u) != 0);
  const std::u16string& entry = texts[0];
  for (std::int32_t g = 1; g <= kMaxGalaxies; ++g) {
    const auto at = static_cast<std::size_t>(2 * g - 1);
    cat->PGC_ar[g] = FieldText(at < texts.size() ? std::u16string_view(texts[at]) : std::u16string_view());
    cat->pName_ar[g] = FieldText(at + 1 < texts.size() ? std::u16string_view(texts[at + 1]) : std::u16string_view());
    // Also on the untruncated text, longer than any field.
    if (at + 1 < texts.size()) (void)ParseDesignation(texts[at + 1]);
  }
  RequireShownNamesFound(*cat, checked);

  const SearchResult result = SearchCatalogue(*cat, checked, entry);
  const std::string what = "entry " + Show(entry) + " found " + std::to_string(result.galaxy);
  Require(result.galaxy >= 0 && result.galaxy <= kMaxGalaxies, what);
  Require((result.outcome == SearchOutcome::Found) == (result.galaxy != 0), "outcome and galaxy disagree: " + what);
  const std::optional<Designation> wanted = ParseDesignation(entry);
  if (TrimLeftControl(entry).empty()) Require(result.outcome == SearchOutcome::NoNumber, "a blank entry: " + what);
  if (!wanted) {
    Require(result.outcome == SearchOutcome::NotFound && !result.prefixed && result.kind == checked,
            "no designation, yet: " + what);
    return 0;
  }
  Require(result.kind == wanted->catalogue.value_or(checked), "the catalogue searched is wrong: " + what);
  if (wanted->number.empty()) {
    Require(result.outcome == SearchOutcome::NoNumber, "no number, yet: " + what);
    return 0;
  }
  for (std::int32_t g = 1; g <= (result.galaxy == 0 ? kMaxGalaxies : result.galaxy - 1); ++g) {
    Require(!Matches(*cat, result.kind, g, *wanted), "an earlier galaxy " + std::to_string(g) + " matches: " + what);
  }
  if (result.galaxy != 0) {
    Require(Matches(*cat, result.kind, result.galaxy, *wanted), "the galaxy found does not match: " + what);
  }

  // Case, blanks after the prefix and leading zeros do not change what an entry names.
  for (const std::u16string& same : {WithAsciiCase(entry, true), WithAsciiCase(entry, false),
                                     Rewritten(*wanted, result.kind)}) {
    Require(SameResult(SearchCatalogue(*cat, checked, same), result), "entry " + Show(same) + " differs from " + what);
  }
  return 0;
}

}  // namespace kaldo::fuzz::search
