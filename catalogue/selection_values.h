// The numbers a selection filters and sorts on, one row per galaxy: the values the exports carry,
// built once per catalogue by whoever can compute them and handed to every selection.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "catalogue/catalogue.h"

namespace kaldo {

// What a range or a sort can be about.
enum class SelectionValue { BTmag, DistanceMly, DiameterKly, D25ArcMin };
inline constexpr std::size_t kSelectionValueCount = 4;

// One galaxy's values; none where the data has no value or the field does not parse.
struct SelectionValues {
  std::optional<double> btmag;
  std::optional<double> distanceMly;
  std::optional<double> diameterKly;
  std::optional<double> d25ArcMin;

  std::optional<double> Of(SelectionValue value) const;
};

// SelectionValues by galaxy number 1..4458; a number outside raises RangeError.
class SelectionValueTable {
 public:
  SelectionValues& operator[](std::int32_t galaxy);
  const SelectionValues& operator[](std::int32_t galaxy) const;

 private:
  std::vector<SelectionValues> rows_ = std::vector<SelectionValues>(kCatalogueSize);
};

}  // namespace kaldo
