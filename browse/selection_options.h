// A selection as the command line writes it ("--subset Family_B", "--btmag 10:12.5",
// "--sort distance:desc"), read in one place so that every front end accepts the same forms.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/errors.h"
#include "selection.h"

namespace kaldo {

// A selection option that cannot be read; what() names the text at fault. A usage error.
class SelectionOptionError : public KaldoError {
 public:
  using KaldoError::KaldoError;
};

struct SortKeyName {
  std::string_view name;                // what the user writes
  std::optional<SelectionValue> value;  // none: catalogue order
};

inline constexpr std::array<SortKeyName, 5> kSortKeyNames{{
    {"catalogue", std::nullopt},
    {"btmag", SelectionValue::BTmag},
    {"distance", SelectionValue::DistanceMly},
    {"diameter", SelectionValue::DiameterKly},
    {"d25", SelectionValue::D25ArcMin},
}};

// The subset a user names as `kaldo subsets` lists it ("Family_B"); none for any other text.
std::optional<SubsetId> SubsetNamed(std::string_view name);

// Adds the subset `name` names to `selection`. A name that is no subset, or a second subset of a
// group already chosen, raises SelectionOptionError; naming the same subset again changes nothing.
void ChooseSubsetNamed(Selection& selection, std::string_view name);

// "MIN:MAX" with either end (not both) left empty: "10:", ":20.5", "-3:2e1". Numbers are
// written with a point whatever the locale; blanks around them are ignored; MIN ≤ MAX.
ValueRange ParseValueRange(std::string_view text);

// "KEY", "KEY:asc" or "KEY:desc", with a KEY of kSortKeyNames.
SortKey ParseSortKey(std::string_view text);

}  // namespace kaldo
