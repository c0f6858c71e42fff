// The values every galaxy's selection filters and sorts on, taken from the numbers the exports
// carry, so that a range given to an export matches the column it writes.
#pragma once

#include "catalogue/selection_values.h"
#include "catalogue/catalogue.h"

namespace kaldo::exports {

// Built once per loaded catalogue: a galaxy whose fields fail has those values missing.
SelectionValueTable BuildSelectionValues(const Catalogue& cat);

}  // namespace kaldo::exports
