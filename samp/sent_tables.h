// The tables this program sent in this run, with the galaxy of each row, so that what a tool says
// about their rows (table.highlight.row, table.select.rowList) comes back as galaxies, and the
// galaxy shown can be pointed out in them. Safe from any thread: tables are recorded where they
// are written (the SAMP worker) and looked up where messages are handled.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "samp_client.h"
#include "table_galaxies.h"

namespace kaldo::samp {

// A row of a table sent: what a table.highlight.row about it carries.
struct SentRow {
  std::string tableId;
  std::string url;
  std::int64_t row = 0;
};

class SentTables {
 public:
  // Remembers the table that `loadMessage` (a table.load.votable) sends, its table-id and url
  // taken from the message; its rows are `galaxies`, in order.
  void Remember(const Message& loadMessage, std::vector<std::int32_t> galaxies);

  // The table sent with table-id `tableId` or at `url` (either may be empty; a file: URL matches
  // the same file however it is written); none when no such table was sent.
  std::optional<TableGalaxies> Find(std::string_view tableId, std::string_view url) const;

  // Where `galaxy` is in the table sent last that holds it; none when no table sent holds it.
  std::optional<SentRow> LastRowOf(std::int32_t galaxy) const;

 private:
  struct Table {
    std::string tableId;
    std::string url;
    std::optional<std::string> path;  // the file the url names
    std::vector<std::int32_t> galaxies;
  };

  mutable std::mutex mutex_;
  std::vector<Table> tables_;  // in the order sent; guarded by mutex_
};

// The table a message about rows names (table.highlight.row, table.select.rowList): one sent in
// this run when `tableId` or `url` names one, else the VOTable at `url` read by its PGC column
// (ReadTableGalaxies, so not on the UI thread). Throws what ReadTableGalaxies throws, and
// TableReadError, naming the table-id, when it names no table sent and no url is given.
TableGalaxies TableNamed(const SentTables& sent, std::string_view tableId, std::string_view url, const PgcIndex& index,
                         const TableLimits& limits);

}  // namespace kaldo::samp
