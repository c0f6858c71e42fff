#include "subset_table.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "browse/selection_title.h"
#include "export/export_rows.h"
#include "export/provenance.h"
#include "export/votable_export.h"
#include "samp_messages.h"

namespace kaldo::samp {

TableLabel TableLabelFor(const Selection& selection, std::size_t count) {
  const std::string names = SelectionSubsetNames(selection, "-");
  // Some tools show only what follows a colon in a table's name ("b (383 galaxies)").
  std::string caption = SelectionCaption(selection);
  std::erase(caption, ':');
  return {"kaldo-" + (names.empty() ? std::string("all") : names),
          "KALDO " + (caption.empty() ? std::string("catalogue") : caption) + " (" + GalaxyCount(count) + ")",
          caption.empty() ? std::string("whole catalogue") : SelectionCaption(selection)};
}

TableLabel TableLabelFor(const Catalogue& cat, std::optional<SubsetId> subset) {
  Selection selection;
  if (subset) selection.Choose(*subset);
  return TableLabelFor(selection, static_cast<std::size_t>(subset ? cat.subset(*subset).total : kCatalogueSize));
}

Message WriteSubsetTable(const Catalogue& cat, std::optional<SubsetId> subset, const std::filesystem::path& folder,
                         SentTables* sent) {
  return WriteGalaxiesTable(cat, exports::GalaxiesOf(cat, subset), TableLabelFor(cat, subset), folder, sent);
}

Message WriteGalaxiesTable(const Catalogue& cat, const std::vector<std::int32_t>& galaxies, const TableLabel& label,
                           const std::filesystem::path& folder, SentTables* sent) {
  std::ostringstream table;
  exports::WriteVOTable(exports::BuildExportRows(cat, galaxies), table, label.name, label.tableId,
                        exports::DescribeExport(cat.root, "KALDO Explorer", KALDO_VERSION, label.selection));
  const std::string content = table.str();

  // A fresh name every time: a tool may still be reading the table sent before.
  std::string path = (folder / (label.tableId + "-XXXXXX.vot")).string();
  const int fd = ::mkstemps(path.data(), 4);
  if (fd < 0) throw SampError("The table to send cannot be written in " + folder.string() + ": " + std::strerror(errno));
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t step = ::write(fd, content.data() + written, content.size() - written);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) {
      const int error = errno;
      ::close(fd);
      ::unlink(path.c_str());
      throw SampError("The table to send could not be written to " + path + ": " + std::strerror(error));
    }
    written += static_cast<std::size_t>(step);
  }
  if (::close(fd) != 0) throw SampError("The table to send could not be written to " + path + ": " + std::strerror(errno));
  // The file's unique name is the table's id too: a tool that refuses an id it has seen before
  // takes every send of the same subset.
  Message message = LoadVotable(path, std::filesystem::path(path).stem().string(), label.name);
  if (sent != nullptr) sent->Remember(message, galaxies);
  return message;
}

}  // namespace kaldo::samp
