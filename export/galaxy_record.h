// One galaxy as the command prints and exports it: number, raw PGC field and the eleven texts in
// UTF-8. A galaxy whose texts fail keeps the texts finished before the failure and the error text.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "catalogue/catalogue.h"
#include "text_columns.h"

namespace kaldo::exports {

struct GalaxyRecord {
  std::int32_t number = 0;
  std::string pgcField;                      // exactly as stored, blanks kept
  std::array<std::string, kTextCount> texts;  // in kTextColumns order; empty when not built
  std::string error;                         // empty when every text was built
  // The error without the galaxy, field and line it names: exports give the galaxy on its row.
  std::string errorCause;

  bool ok() const noexcept { return error.empty(); }
};

// Builds the record of galaxy `number` (1..4458; RangeError otherwise). Texts are built in
// the window's order and the first failure stops the build: the texts completed before it keep
// their values, the failing one and all later ones stay empty, and `error` holds the message.
GalaxyRecord BuildGalaxyRecord(const Catalogue& cat, std::int32_t number);

}  // namespace kaldo::exports
