// A list of galaxies sent as a table: its VOTable written to a file of its own, and the
// table.load.votable message that points at it, with the id and name a receiving tool shows
// ("kaldo-Stage_bc", "KALDO Stage bc (322 galaxies)"). A subset or a selection are such lists.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "browse/selection.h"
#include "catalogue/catalogue.h"
#include "samp_client.h"
#include "sent_tables.h"

namespace kaldo::samp {

struct TableLabel {
  std::string tableId;  // the start of every id this table is sent with; the TABLE's ID
  std::string name;
  std::string selection;  // in words, for the table's provenance: "Family: B", "whole catalogue"
};

// The label of a selection of `count` members: "kaldo-Family_B-Stage_c", "KALDO Family: B,
// Stage: c (42 galaxies)"; the whole catalogue's is "kaldo-all", "KALDO catalogue (4458 galaxies)".
TableLabel TableLabelFor(const Selection& selection, std::size_t count);

// The whole catalogue when `subset` is empty.
TableLabel TableLabelFor(const Catalogue& cat, std::optional<SubsetId> subset);

// Writes the VOTable of `galaxies`, in their order, with its provenance (the program "KALDO
// Explorer", the catalogue's folder and its data files' headers), into a new file in `folder`, named after the
// label's table id and never one that exists already, and returns the message that sends it,
// with the file's name as a table id of its own. Throws SampError when the file cannot be written.
// The table is remembered in `sent` when one is given.
Message WriteGalaxiesTable(const Catalogue& cat, const std::vector<std::int32_t>& galaxies, const TableLabel& label,
                           const std::filesystem::path& folder, SentTables* sent = nullptr);

// The same for `subset` (the whole catalogue when empty).
Message WriteSubsetTable(const Catalogue& cat, std::optional<SubsetId> subset, const std::filesystem::path& folder,
                         SentTables* sent = nullptr);

}  // namespace kaldo::samp
