/*
 * Keeps a list of the tables sent, under one mutex, and searches it from the newest back. Lookups
 * return copies, which stay valid after the lock is released. TableNamed asks this list first and
 * reads the url only when the list has no match.
 */
#include "sent_tables.h"

#include <algorithm>

#include "catalogue/errors.h"
#include "table_errors.h"
#include "table_fetch.h"

namespace kaldo::samp {

namespace {

std::string ParamOf(const Message& message, std::string_view key) {
  for (const auto& [name, value] : message.params)
    if (name == key) return value;
  return {};
}

}  // namespace

void SentTables::Remember(const Message& loadMessage, std::vector<std::int32_t> galaxies) {
  Table table{ParamOf(loadMessage, "table-id"), ParamOf(loadMessage, "url"), std::nullopt, std::move(galaxies)};
  // Worked out before the lock is taken, so the lock covers just the append.
  table.path = FileUrlPath(table.url);
  const std::lock_guard lock(mutex_);
  tables_.push_back(std::move(table));
}

std::optional<TableGalaxies> SentTables::Find(std::string_view tableId, std::string_view url) const {
  // "file:/p" and "file:///p" name the same file as "file://localhost/p", the form sent.
  const std::optional<std::string> path = FileUrlPath(url);
  const std::lock_guard lock(mutex_);
  for (auto table = tables_.rbegin(); table != tables_.rend(); ++table) {
    // Any one match is enough. Empty texts are skipped because they would equal those of a table
    // recorded without an id or url; likewise two absent paths compare equal, so path must hold a
    // value first.
    const bool named = (!tableId.empty() && table->tableId == tableId) || (!url.empty() && table->url == url) ||
                       (path && table->path == path);
    if (!named) continue;
    TableGalaxies found{tableId.empty() ? std::string(url) : std::string(tableId), {}};
    found.rows.assign(table->galaxies.begin(), table->galaxies.end());
    return found;
  }
  return std::nullopt;
}

std::optional<SentRow> SentTables::LastRowOf(std::int32_t galaxy) const {
  const std::lock_guard lock(mutex_);
  for (auto table = tables_.rbegin(); table != tables_.rend(); ++table) {
    const auto found = std::find(table->galaxies.begin(), table->galaxies.end(), galaxy);
    // The row is the offset from the start: in a table of galaxies 7, 12, 30, galaxy 12 is row 1.
    // A galaxy listed twice gives its first row.
    if (found != table->galaxies.end())
      return SentRow{table->tableId, table->url, static_cast<std::int64_t>(found - table->galaxies.begin())};
  }
  return std::nullopt;
}

TableGalaxies TableNamed(const SentTables& sent, std::string_view tableId, std::string_view url, const PgcIndex& index,
                         const TableLimits& limits) {
  if (std::optional<TableGalaxies> mine = sent.Find(tableId, url)) return std::move(*mine);
  if (url.empty())
    throw TableReadError("The table \"" + QuotableText(tableId) +
                         "\" is not one KALDO Explorer sent, and no url was given to read it from");
  // Find has released its lock by now, so a slow read holds up no other thread's use of sent.
  return ReadTableGalaxies(url, index, limits);
}

}  // namespace kaldo::samp
