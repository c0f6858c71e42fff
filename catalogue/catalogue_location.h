// Where a catalogue folder is found when a program starts: a folder named by the user, the
// working directory, the viewer's remembered folder, then the XDG data locations, in that order.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kaldo {

// The folder below each XDG data location that holds an installed catalogue.
inline constexpr const char* kCatalogueDataSubfolder = "kaldo-explorer/catalogue";

// Why a folder was looked in, in the order of the search.
enum class CatalogueSource { CommandLine, WorkingDirectory, Remembered, DataHome, DataDirs };

struct CataloguePlace {
  std::filesystem::path folder;
  CatalogueSource source = CatalogueSource::CommandLine;
};

struct CatalogueQuery {
  // A folder the user named: taken as it is, whether or not it holds a catalogue, so that loading
  // fails on the file it lacks instead of a fallback hiding a typo.
  std::optional<std::filesystem::path> commandLine;
  std::filesystem::path workingDirectory;              // skipped when empty
  std::optional<std::filesystem::path> remembered;     // the viewer's last chosen folder
};

struct CatalogueSearch {
  std::optional<CataloguePlace> found;
  std::vector<CataloguePlace> looked;  // every folder looked in, in order, the found one last
};

// True when `folder` holds data/KALDO_PGC.txt (a file, or a link to one).
bool HoldsCatalogue(const std::filesystem::path& folder);

// $XDG_DATA_HOME/kaldo-explorer/catalogue, with $HOME/.local/share standing in for an unset,
// empty or relative XDG_DATA_HOME; empty when HOME gives no absolute folder either.
std::filesystem::path DataHomeCatalogueFolder();

// kaldo-explorer/catalogue below each absolute $XDG_DATA_DIRS entry, in order; below
// /usr/local/share and /usr/share when the variable is unset, empty or has no absolute entry.
std::vector<std::filesystem::path> DataDirsCatalogueFolders();

// The process's working directory, empty when it cannot be told (removed, unreadable).
std::filesystem::path WorkingDirectory();

// Looks in the order above and stops at the first folder that holds the catalogue. A folder
// already looked in is not looked in again.
CatalogueSearch FindCatalogue(const CatalogueQuery& query);

// The root to load from: empty for the working directory, so that a program started inside its
// catalogue reads relative paths exactly as it always has; the folder itself otherwise.
std::filesystem::path LoadRoot(const CataloguePlace& place);

// What a place is, as shown next to its folder: "working directory", "XDG_DATA_HOME"...
const char* SourceName(CatalogueSource source);

// The report of a search that found nothing: a first line, then one line per folder looked in
// ("  /folder (working directory)"), each ending with a line break.
std::string NoCatalogueText(const CatalogueSearch& search);

}  // namespace kaldo
