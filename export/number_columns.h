// The columns an export adds for analysis tools, with what a VOTable says of each: one table, so
// that the CSV header, the JSON keys and the VOTable fields never drift apart.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "galaxy_numbers.h"
#include "text_columns.h"

namespace kaldo::exports {

// One value of a row: missing, a whole number, a real or a text.
using Cell = std::variant<std::monostate, std::int32_t, double, std::string>;

struct NumberColumn {
  std::string_view key;
  std::string_view datatype;  // VOTable datatype: "int", "double", "char", "unicodeChar"
  std::string_view unit;      // VOUnit spelling; empty for none
  std::string_view ucd;
  std::string_view description;
  std::function<Cell(const GalaxyNumbers&)> value;
  // The ID of the VOTable coordinate system a position is exactly in; empty for none.
  std::string_view coordinateSystem = {};
};

inline constexpr std::string_view kEquatorialSystem = "J2000";
inline constexpr std::string_view kSupergalacticSystem = "supergalactic";

// The columns every export has carried, in their order, then the size from the angular-diameter
// distance, every further column of the data files as it stands, and the pictures' addresses.
extern const std::vector<NumberColumn> kNumberColumns;

// The columns around the numbers, described for the formats that describe their columns: the
// galaxy's number, the PGC field as stored, and the error text (no `value`: each row has them).
extern const NumberColumn kNumberField;
extern const NumberColumn kPgcField;
extern const NumberColumn kErrorField;

// One of the window's texts described as a column. The texts are no quantity a tool should pick
// by meaning, so they carry no UCD.
NumberColumn TextField(const TextColumn& column);

// A cell as CSV and VOTable write it: empty when missing; a real in the shortest form that
// reads back to the same double.
std::string CellText(const Cell& cell);

}  // namespace kaldo::exports
