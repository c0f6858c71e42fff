// How a selection names itself to people and to other programs: "Family: B, Stage: c, BTmag 10
// to 12.5" on a contact sheet or a sent table, "Family_B-Stage_c" in a file or table id.
#pragma once

#include <string>

#include "selection.h"

namespace kaldo {

// The captions of the chosen subsets as the window's buttons write them, then the ranges, ", "
// between them; empty when the selection holds the whole catalogue.
std::string SelectionCaption(const Selection& selection);

// The names of the chosen subsets as `kaldo subsets` lists them, joined by `separator`; empty
// when no subset is chosen.
std::string SelectionSubsetNames(const Selection& selection, std::string_view separator);

// "1 galaxy", "322 galaxies".
std::string GalaxyCount(std::size_t count);

}  // namespace kaldo
