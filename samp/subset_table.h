// A subset sent as a table: its VOTable written to a file of its own, and the
// table.load.votable message that points at it, with the id and name a receiving tool shows
// ("kaldo-Stage_bc-Xa3f9Q", "KALDO Stage bc (322 galaxies)").
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "catalogue/catalogue.h"
#include "samp_client.h"

namespace kaldo::samp {

struct TableLabel {
  std::string tableId;  // the start of every id this table is sent with
  std::string name;
};

// The whole catalogue when `subset` is empty.
TableLabel TableLabelFor(const Catalogue& cat, std::optional<SubsetId> subset);

// Writes the VOTable of `subset` (the whole catalogue when empty) into a new file in `folder`,
// named after the table id and never one that exists already, and returns the message that
// sends it, with the file's name as a table id of its own. Throws SampError when the file cannot be written.
Message WriteSubsetTable(const Catalogue& cat, std::optional<SubsetId> subset, const std::filesystem::path& folder);

}  // namespace kaldo::samp
