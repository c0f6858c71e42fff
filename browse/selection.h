// A choice of galaxies to see side by side or export: one subset (or any) in each of the four
// groups, ranges of values, and an order. Its members are recomputed whole after every change.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/selection_values.h"

namespace kaldo {

// The four groups whose subsets a type code chooses, by code position 2 to 5.
enum class SubsetGroup { Class, Family, Variety, Stage };
inline constexpr std::size_t kSubsetGroupCount = 4;

constexpr SubsetGroup GroupOf(SubsetId subset) {
  return static_cast<SubsetGroup>(InfoOf(subset).codePosition - 2);
}

// Bounds that include their ends; an end left out is open. A missing value lies outside every
// range that has an end, and inside the range that has none.
struct ValueRange {
  std::optional<double> min;
  std::optional<double> max;

  bool Bounded() const { return min.has_value() || max.has_value(); }
  bool Contains(std::optional<double> value) const;
  bool operator==(const ValueRange&) const = default;
};

// The order of the members: by a value (missing values last in either direction), or by
// catalogue number when there is none. Equal values keep catalogue order.
struct SortKey {
  std::optional<SelectionValue> value;
  bool descending = false;

  bool operator==(const SortKey&) const = default;
};

struct Selection {
  std::array<std::optional<SubsetId>, kSubsetGroupCount> subsets;  // by SubsetGroup; none: any
  std::array<ValueRange, kSelectionValueCount> ranges;            // by SelectionValue
  SortKey sort;

  std::optional<SubsetId>& subset(SubsetGroup group) { return subsets[static_cast<std::size_t>(group)]; }
  const std::optional<SubsetId>& subset(SubsetGroup group) const { return subsets[static_cast<std::size_t>(group)]; }
  ValueRange& range(SelectionValue value) { return ranges[static_cast<std::size_t>(value)]; }
  const ValueRange& range(SelectionValue value) const { return ranges[static_cast<std::size_t>(value)]; }

  // Makes `chosen` its group's choice, in place of the one before.
  void Choose(SubsetId chosen) { subset(GroupOf(chosen)) = chosen; }

  bool operator==(const Selection&) const = default;
};

// The galaxy numbers of the selection's members, in its order: the galaxies in every chosen
// subset list whose values lie in every range.
std::vector<std::int32_t> SelectionMembers(const Catalogue& cat, const SelectionValueTable& values,
                                           const Selection& selection);

}  // namespace kaldo
