// A galaxy named on the command line, by its number or by its PGC field as stored: shared by the
// subcommands that act on one galaxy.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "catalogue/catalogue.h"

namespace kaldo::cli {

inline constexpr const char* kGalaxyHelp =
    "A galaxy number (1 to 4458; an argument of digits only is a number) or a PGC field as "
    "stored, e.g. PGC0000212 (trailing blanks of the field may be left out)";

// The galaxy `argument` names, or nothing (with a message on `err`).
std::optional<std::int32_t> ResolveGalaxy(const Catalogue& cat, const std::string& argument, std::ostream& err);

}  // namespace kaldo::cli
