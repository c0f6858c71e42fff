// The --subset option of the subcommands that take one subset: its name as `kaldo subsets` lists
// it, checked by the parser so that a wrong name is a usage error listing the valid ones.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

#include "catalogue/catalogue.h"

namespace kaldo::cli {

void AddSubsetOption(CLI::App& command, std::string& name, const std::string& description);

// The subset named `name`; none for an empty name.
std::optional<SubsetId> SubsetNamed(std::string_view name);

}  // namespace kaldo::cli
