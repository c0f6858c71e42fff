/*
 * Walks a selection's subset slots, then its ranges, and appends the words of each one that is
 * set. Join puts a separator only before a later item, so skipped slots leave no stray comma.
 * Captions come from the button table, names from the catalogue's.
 */
#include "selection_title.h"

#include <sstream>
#include <string_view>

#include "subset_buttons.h"

namespace kaldo {

namespace {

struct RangeWords {
  std::string_view name;
  std::string_view unit;
};

// By SelectionValue.
constexpr std::array<RangeWords, kSelectionValueCount> kRangeWords{{
    {"BTmag", ""},
    {"distance", " Mly"},
    {"diameter", " kly"},
    {"D25", " arcmin"},
}};

// Default stream formatting keeps six significant digits and drops trailing zeros: 10.0 gives
// "10", 1234567 gives "1.23457e+06".
std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// At least one end must be set, since the last return reads max unchecked; SelectionCaption tests
// Bounded() first.
std::string RangeText(const RangeWords& words, const ValueRange& range) {
  std::string text(words.name);
  if (range.min && range.max) return text + " " + Number(*range.min) + " to " + Number(*range.max) + std::string(words.unit);
  if (range.min) return text + " from " + Number(*range.min) + std::string(words.unit);
  return text + " up to " + Number(*range.max) + std::string(words.unit);
}

void Join(std::string& list, std::string_view item, std::string_view separator) {
  if (!list.empty()) list += separator;
  list += item;
}

}  // namespace

std::string SelectionCaption(const Selection& selection) {
  std::string caption;
  for (const std::optional<SubsetId>& chosen : selection.subsets) {
    if (chosen) Join(caption, ButtonFor(*chosen).caption, ", ");
  }
  for (std::size_t k = 0; k < kSelectionValueCount; ++k) {
    if (selection.ranges[k].Bounded()) Join(caption, RangeText(kRangeWords[k], selection.ranges[k]), ", ");
  }
  return caption;
}

std::string SelectionSubsetNames(const Selection& selection, std::string_view separator) {
  std::string names;
  for (const std::optional<SubsetId>& chosen : selection.subsets) {
    if (chosen) Join(names, InfoOf(*chosen).name(), separator);
  }
  return names;
}

std::string GalaxyCount(std::size_t count) {
  // Only 1 is singular, so zero reads "0 galaxies".
  return std::to_string(count) + (count == 1 ? " galaxy" : " galaxies");
}

}  // namespace kaldo
