// One galaxy's values as numbers with units, for tools that plot, cross-match and filter. Each
// value is built from its own fields, so a bad field empties only the values that need it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/field_source.h"
#include "catalogue/selection_values.h"

namespace kaldo::exports {

// The four subset groups a type code places a galaxy in, by code position 2 to 5.
inline constexpr std::size_t kMorphologyGroupCount = 4;

struct GalaxyNumbers {
  std::optional<std::int32_t> pgcNumber;  // the digits of the PGC field
  std::string principalName;              // the field without surrounding blanks
  std::string typeCode;                   // the seven characters as stored
  // The caption of the class, family, variety and stage subset ("Spirals", "AB", "(rs)", "bc");
  // empty when the code selects none.
  std::array<std::string, kMorphologyGroupCount> morphology;
  std::optional<double> raDeg;         // the data's value
  std::optional<double> decDeg;        // the data's value
  std::optional<double> btmag;         // the data's value; none for the "-99.99" marker
  std::optional<double> distanceMly;   // the mean the distance text shows; none for "-9999"
  std::optional<double> d25ArcMin;     // none for the "-99.99" marker
  std::optional<double> diameterKly;   // only with a distance above 0, as the diameter text
  std::optional<double> sizeKly;       // from the angular-diameter distance, when above 0
  std::optional<double> sglDeg;        // exact supergalactic longitude, [0, 360)
  std::optional<double> sgbDeg;        // exact supergalactic latitude
  std::optional<double> sglWindowDeg;  // the window's approximate transform, unrounded
  std::optional<double> sgbWindowDeg;
  // The further columns' values, by index into kFieldColumns (a field no export carries as it
  // stands stays empty).
  std::array<std::optional<double>, kFieldColumnCount> listed;
  // file:// addresses of the two pictures; empty when the PGC field cannot name a file.
  std::string pictureEnhanced;
  std::string pictureOriginal;
  // Why values are missing: each message once, in column order. Markers are no error.
  std::vector<std::string> errors;
  // The values the data files mark as missing, one note per marker ("BTmag missing in the data
  // (-99.99)"), and values missing for want of another (a distance not above 0).
  std::vector<std::string> missing;
};

// The number a PGC field holds, as pgcNumber has it ("PGC0000212" -> 212); none for a field that
// holds none.
std::optional<std::int32_t> PgcNumberOf(std::u16string_view pgcField);

// Builds the values of galaxy `number` (1..4458; RangeError otherwise). Never fails on a field.
GalaxyNumbers BuildGalaxyNumbers(const Catalogue& cat, std::int32_t number);

// Only the values a selection filters and sorts on, equal to those BuildGalaxyNumbers gives, at a
// fraction of its cost (a gallery builds them for every galaxy when it opens).
SelectionValues BuildSelectionValues(const Catalogue& cat, std::int32_t number);

}  // namespace kaldo::exports
