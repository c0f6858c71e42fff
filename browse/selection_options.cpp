/*
 * Turns option texts into the parts of a Selection: subset names, MIN:MAX ranges and sort keys.
 * Text that does not fit throws SelectionOptionError with a message that quotes it or lists the
 * accepted words. The parsers return finished values, and ChooseSubsetNamed changes the selection
 * after its checks, so a refused option leaves the selection as it was.
 */
#include "selection_options.h"

#include <charconv>
#include <cmath>

namespace kaldo {

namespace {

// Indexed by SubsetGroup, so the words must keep that enum's order.
constexpr std::array<std::string_view, kSubsetGroupCount> kGroupWords{"class", "family", "variety", "stage"};

std::string Quoted(std::string_view text) { return "'" + QuotableText(text) + "'"; }

// Takes a plain function pointer, so the lambdas passed to it cannot capture anything.
std::string Listed(std::string_view (*nameOf)(std::size_t), std::size_t count) {
  std::string list;
  for (std::size_t k = 0; k < count; ++k) {
    if (k > 0) list += ", ";
    list += nameOf(k);
  }
  return list;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// One end of a range; none when it is left empty.
std::optional<double> RangeEnd(std::string_view range, std::string_view end) {
  end = Trimmed(end);
  if (end.empty()) return std::nullopt;
  std::string_view digits = end;
  // from_chars takes a minus sign but no plus; a plus before a minus stays and fails.
  if (digits.starts_with('+') && !digits.substr(1).starts_with('-')) digits.remove_prefix(1);
  double value = 0;
  const auto [stop, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The stop check refuses trailing text such as "12abc"; isfinite refuses "inf" and "nan", which
  // from_chars accepts as numbers.
  if (ec != std::errc() || stop != digits.data() + digits.size() || !std::isfinite(value)) {
    throw SelectionOptionError("range " + Quoted(range) + ": " + Quoted(end) + " is not a number");
  }
  return value;
}

}  // namespace

std::optional<SubsetId> SubsetNamed(std::string_view name) {
  for (const SubsetInfo& info : Subsets()) {
    if (info.name() == name) return info.id;
  }
  return std::nullopt;
}

void ChooseSubsetNamed(Selection& selection, std::string_view name) {
  const std::optional<SubsetId> named = SubsetNamed(name);
  if (!named) {
    throw SelectionOptionError(Quoted(name) + " is not a subset; the subsets are " +
                               Listed([](std::size_t k) { return kSubsets[k].name(); }, kSubsets.size()));
  }
  const SubsetGroup group = GroupOf(*named);
  const std::optional<SubsetId>& chosen = selection.subset(group);
  // Naming the same subset twice is accepted; a second, different one in the group is an error, as
  // Choose would silently replace the first.
  if (chosen && *chosen != *named) {
    throw SelectionOptionError(std::string(InfoOf(*chosen).name()) + " and " + std::string(name) + " are both " +
                               std::string(kGroupWords[static_cast<std::size_t>(group)]) +
                               " subsets: choose one subset per group");
  }
  selection.Choose(*named);
}

ValueRange ParseValueRange(std::string_view text) {
  const std::size_t colon = text.find(':');
  // Exactly one colon is required, so "5" and "1:2:3" both fail here.
  if (colon == std::string_view::npos || text.find(':', colon + 1) != std::string_view::npos) {
    throw SelectionOptionError("range " + Quoted(text) + " is not MIN:MAX (either end may be left empty)");
  }
  // With the colon last, as in "5:", the second substr starts at the end of the text and is empty,
  // which RangeEnd reads as an open end.
  ValueRange range{RangeEnd(text, text.substr(0, colon)), RangeEnd(text, text.substr(colon + 1))};
  if (!range.Bounded()) {
    throw SelectionOptionError("range " + Quoted(text) + " has neither end: write MIN:, :MAX or MIN:MAX");
  }
  // Equal ends pass: "3:3" keeps exactly the value 3, since both ends are included.
  if (range.min && range.max && *range.min > *range.max) {
    throw SelectionOptionError("range " + Quoted(text) + " has its minimum above its maximum");
  }
  return range;
}

SortKey ParseSortKey(std::string_view text) {
  const std::size_t colon = text.find(':');
  // Without a colon, find gives npos and substr takes the whole text as the name.
  const std::string_view name = text.substr(0, colon);
  SortKey key;
  if (colon != std::string_view::npos) {
    const std::string_view direction = text.substr(colon + 1);
    // Matched exactly, so "desc" passes, while "DESC", an empty direction after a final colon and
    // "asc:desc" are refused.
    if (direction != "asc" && direction != "desc") {
      throw SelectionOptionError("sort " + Quoted(text) + ": the direction after ':' is asc or desc");
    }
    key.descending = direction == "desc";
  }
  // The direction is checked before the name, so a text wrong in both is reported for its
  // direction.
  for (const SortKeyName& known : kSortKeyNames) {
    if (known.name == name) {
      key.value = known.value;
      return key;
    }
  }
  throw SelectionOptionError("sort " + Quoted(text) + ": the keys are " +
                             Listed([](std::size_t k) { return kSortKeyNames[k].name; }, kSortKeyNames.size()) +
                             ", each optionally followed by :desc");
}

}  // namespace kaldo
