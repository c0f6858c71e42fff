// The options that choose a selection, the same for every subcommand that takes one: --subset
// (once per group), --btmag, --distance, --diameter and --sort. A wrong value is a usage error.
#pragma once

#include <cstdint>
#include <vector>

#include <CLI/CLI.hpp>

#include "browse/selection.h"
#include "catalogue/catalogue.h"

namespace kaldo::cli {

// Which galaxies only, for a command where their order means nothing, or their order too.
enum class SelectionOrder { kNone, kOffered };

// Declares the options on `command`; the parse fills `selection` as it reads them.
void AddSelectionOptions(CLI::App& command, Selection& selection, SelectionOrder order = SelectionOrder::kOffered);

// The members of `selection`, in its order.
std::vector<std::int32_t> SelectedGalaxies(const Catalogue& cat, const Selection& selection);

}  // namespace kaldo::cli
