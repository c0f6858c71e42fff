// Finding a galaxy by a designation typed as astronomers write it ("NGC 1903", "ngc01903",
// "3552B", "224"): the entry is taken apart once and compared by number and suffix letter with
// each galaxy's PGC field or principal name, for the window and the kaldo command alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"

namespace kaldo {

enum class SearchKind { PGC, NGC, UGC, IC };

// What lb_SEARCH (and kaldo search) say when no galaxy is shown.
inline constexpr std::u16string_view kNotFoundText = u"NOT Found";
inline constexpr std::u16string_view kNoNumberText = u"Type a number to search";

// A designation taken apart: "ngc 01903b" is NGC, "1903", 'B'.
struct Designation {
  std::optional<SearchKind> catalogue;  // the prefix, when one is written
  std::u16string number;                // decimal digits without leading zeros ("0" for zero); empty: none
  char16_t suffix = 0;                  // the letter after the number in upper case; 0: none

  bool operator==(const Designation&) const = default;
};

// Takes apart: blanks, an optional prefix PGC/NGC/UGC/IC in any case, blanks, the digits, an
// optional letter, blanks (a blank is any character of code 32 or less). A prefix alone, or
// nothing but blanks, is a designation without a number. Anything else is none: "ESO123-45",
// "UGCA 086", "B", "224 NED01".
std::optional<Designation> ParseDesignation(std::u16string_view text);

enum class SearchOutcome { Found, NotFound, NoNumber };

struct SearchResult {
  SearchOutcome outcome = SearchOutcome::NotFound;
  SearchKind kind = SearchKind::PGC;  // the catalogue searched: the entry's prefix, else the one given
  bool prefixed = false;              // the entry named its catalogue
  std::int32_t galaxy = 0;            // the galaxy found; 0 otherwise
};

// The first galaxy in catalogue order whose PGC field (for PGC) or principal name (for NGC, UGC
// and IC) is the designation `entry` names, in the catalogue of its prefix or else in `checked`.
// Numbers compare as numbers and suffix letters regardless of case, so "224" is PGC 224 and
// never PGC 2245. An entry that is blank, or a prefix alone, has no number to look for.
SearchResult SearchCatalogue(const Catalogue& cat, SearchKind checked, std::u16string_view entry);

// What the outcome label says when no galaxy is shown: "NOT Found" or the request for a number.
std::u16string_view OutcomeText(const SearchResult& result);

}  // namespace kaldo
