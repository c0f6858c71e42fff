/*
 * Computes a selection in three steps: intersect the chosen subset lists, drop galaxies outside a
 * range, then order the rest. The first step yields ascending galaxy numbers, and the ordering
 * relies on that to keep equal and missing values in catalogue order.
 */
#include "selection.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <utility>

namespace kaldo {

namespace {

// A NaN would break the sort's ordering and no range could hold it: it counts as missing.
std::optional<double> Known(std::optional<double> value) {
  if (value && std::isnan(*value)) return std::nullopt;
  return value;
}

// Copies entries 1 to total; entry 0 is not a member.
std::vector<std::int32_t> ListMembers(const SubsetList& list) {
  std::vector<std::int32_t> members;
  members.reserve(static_cast<std::size_t>(list.total));
  for (std::int32_t p = 1; p <= list.total; ++p) members.push_back(list.entries[p]);
  return members;
}

// The galaxies in every chosen list, ascending; the whole catalogue when none is chosen.
std::vector<std::int32_t> ChosenSubsetsMembers(const Catalogue& cat, const Selection& selection) {
  std::vector<std::int32_t> members;
  bool first = true;
  for (const std::optional<SubsetId>& chosen : selection.subsets) {
    if (!chosen) continue;
    std::vector<std::int32_t> list = ListMembers(cat.subset(*chosen));
    if (first) {
      members = std::move(list);
      first = false;
      continue;
    }
    std::vector<std::int32_t> both;
    // Both inputs must be ascending, so the subset lists have to be stored in catalogue order: {2,
    // 5, 9} and {5, 7, 9} leave {5, 9}.
    std::set_intersection(members.begin(), members.end(), list.begin(), list.end(), std::back_inserter(both));
    members = std::move(both);
  }
  // Tests the flag and not whether members is empty, because chosen lists with nothing in common
  // must stay an empty result.
  if (first) {
    members.resize(kCatalogueSize);
    std::iota(members.begin(), members.end(), 1);
  }
  return members;
}

}  // namespace

bool ValueRange::Contains(std::optional<double> value) const {
  // Comes before the check for a missing value, so that a range without ends keeps galaxies whose
  // value is unknown.
  if (!Bounded()) return true;
  value = Known(value);
  if (!value) return false;
  return (!min || *value >= *min) && (!max || *value <= *max);
}

std::vector<std::int32_t> SelectionMembers(const Catalogue& cat, const SelectionValueTable& values,
                                           const Selection& selection) {
  std::vector<std::int32_t> members = ChosenSubsetsMembers(cat, selection);
  std::erase_if(members, [&](std::int32_t galaxy) {
    const SelectionValues& row = values[galaxy];
    for (std::size_t v = 0; v < kSelectionValueCount; ++v) {
      if (!selection.ranges[v].Contains(row.Of(static_cast<SelectionValue>(v)))) return true;
    }
    return false;
  });

  const SortKey& sort = selection.sort;
  if (!sort.value) {
    // The members are ascending here, so reversing them is the whole descending sort.
    if (sort.descending) std::reverse(members.begin(), members.end());
    return members;
  }
  // Each value is looked up once rather than at every comparison.
  std::vector<std::pair<double, std::int32_t>> known;
  // Kept apart from the sort so that they come last in both directions.
  std::vector<std::int32_t> missing;
  known.reserve(members.size());
  for (std::int32_t galaxy : members) {
    if (const std::optional<double> value = Known(values[galaxy].Of(*sort.value))) {
      known.emplace_back(*value, galaxy);
    } else {
      missing.push_back(galaxy);
    }
  }
  // Descending swaps the comparison instead of reversing the result, which would also reverse
  // ties: values 5, 7, 5 for galaxies 1, 2, 3 give 2, 1, 3.
  std::stable_sort(known.begin(), known.end(), [descending = sort.descending](const auto& a, const auto& b) {
    return descending ? a.first > b.first : a.first < b.first;
  });
  members.clear();
  for (const auto& [value, galaxy] : known) members.push_back(galaxy);
  members.insert(members.end(), missing.begin(), missing.end());
  return members;
}

}  // namespace kaldo
