// Finding the first galaxy whose PGC field contains an entry, or whose NGC, UGC or IC name,
// stripped of its catalogue prefix, up to two, three or one leading zeros and its padding blanks,
// equals the entry.
#pragma once

#include <cstdint>
#include <string_view>

#include "catalogue/catalogue.h"
#include "galaxy_view.h"

namespace kaldo {

enum class SearchKind { PGC, NGC, UGC, IC };

// Galaxy number of the first match in catalogue order, or 0 when none matches. An empty
// entry matches nothing.
std::int32_t FindGalaxy(const Catalogue& cat, SearchKind kind, std::u16string_view entry);

// The prefix rule on one principal name: true when `name`, with the kind's patterns each
// replaced once by a blank, then left-trimmed of blanks and control characters and right-trimmed
// of blanks, equals `entry`.
bool PrefixRuleMatches(SearchKind kind, std::u16string_view name, std::u16string_view entry);

}  // namespace kaldo
