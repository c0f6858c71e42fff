/*
 * Maps a selection value to its field, and a 1-based galaxy number to its row in a zero-based
 * vector.
 */
#include "selection_values.h"

namespace kaldo {

std::optional<double> SelectionValues::Of(SelectionValue value) const {
  switch (value) {
    case SelectionValue::BTmag:
      return btmag;
    case SelectionValue::DistanceMly:
      return distanceMly;
    case SelectionValue::DiameterKly:
      return diameterKly;
    case SelectionValue::D25ArcMin:
      return d25ArcMin;
  }
  return std::nullopt;
}

SelectionValues& SelectionValueTable::operator[](std::int32_t galaxy) {
  // Must come before the subtraction: galaxy 0 would otherwise become -1 and convert to a huge
  // index.
  AR_SS_IndicesT::Check(galaxy);
  return rows_[static_cast<std::size_t>(galaxy - 1)];
}

const SelectionValues& SelectionValueTable::operator[](std::int32_t galaxy) const {
  AR_SS_IndicesT::Check(galaxy);
  return rows_[static_cast<std::size_t>(galaxy - 1)];
}

}  // namespace kaldo
