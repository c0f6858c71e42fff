/*
 * Builds an ordered list of candidate folders from the query and the environment, then probes them
 * until one holds the catalogue file. FindCatalogue drives this and records each folder it tries.
 * LoadRoot turns the place found into a root for loading, while NoCatalogueText turns the record
 * of a failed search into a message. Nothing is cached, so each search reads the environment
 * afresh.
 */
#include "catalogue_location.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "read_data.h"

namespace kaldo {

namespace {

// An environment variable's value; empty when unset.
std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

// The XDG rules treat a relative path in these variables as invalid, to be ignored: it would
// change meaning with the working directory.
bool UsableXdgPath(std::string_view path) { return !path.empty() && path.front() == '/'; }

}  // namespace

bool HoldsCatalogue(const std::filesystem::path& folder) {
  // With an error code, a missing or unreadable folder counts as not holding the catalogue instead
  // of throwing and ending the search.
  std::error_code ec;
  return std::filesystem::is_regular_file(folder / kPgcFile, ec);
}

std::filesystem::path DataHomeCatalogueFolder() {
  const std::string_view dataHome = Environment("XDG_DATA_HOME");
  if (UsableXdgPath(dataHome)) return std::filesystem::path(dataHome) / kCatalogueDataSubfolder;
  const std::string_view home = Environment("HOME");
  if (!UsableXdgPath(home)) return {};
  return std::filesystem::path(home) / ".local/share" / kCatalogueDataSubfolder;
}

std::vector<std::filesystem::path> DataDirsCatalogueFolders() {
  std::vector<std::filesystem::path> folders;
  std::string_view dirs = Environment("XDG_DATA_DIRS");
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    // Without a colon, the count is npos and the entry is all that remains. "/a::b:/c" yields /a
    // and /c, since the empty entry and the relative "b" are skipped.
    const std::string_view entry = dirs.substr(0, colon);
    if (UsableXdgPath(entry)) folders.push_back(std::filesystem::path(entry) / kCatalogueDataSubfolder);
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
  }
  // The defaults also apply when entries exist but none is absolute, so the result is never empty.
  if (folders.empty()) {
    for (const char* entry : {"/usr/local/share", "/usr/share"}) {
      folders.push_back(std::filesystem::path(entry) / kCatalogueDataSubfolder);
    }
  }
  return folders;
}

std::filesystem::path WorkingDirectory() {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::current_path(ec);
  return ec ? std::filesystem::path() : folder;
}

CatalogueSearch FindCatalogue(const CatalogueQuery& query) {
  CatalogueSearch search;
  // The named folder is reported as found without being probed, so `found` alone does not prove
  // that the file exists.
  if (query.commandLine) {
    search.looked.push_back({*query.commandLine, CatalogueSource::CommandLine});
    search.found = search.looked.back();
    return search;
  }

  std::vector<CataloguePlace> candidates;
  if (!query.workingDirectory.empty()) candidates.push_back({query.workingDirectory, CatalogueSource::WorkingDirectory});
  if (query.remembered && !query.remembered->empty()) {
    candidates.push_back({*query.remembered, CatalogueSource::Remembered});
  }
  if (std::filesystem::path dataHome = DataHomeCatalogueFolder(); !dataHome.empty()) {
    candidates.push_back({std::move(dataHome), CatalogueSource::DataHome});
  }
  for (std::filesystem::path& folder : DataDirsCatalogueFolders()) {
    candidates.push_back({std::move(folder), CatalogueSource::DataDirs});
  }

  for (const CataloguePlace& place : candidates) {
    // Normalising compares spelling only: "/a/./b" and "/a/b" count as one folder, but two links
    // to the same folder do not. The place keeps its original spelling for loading and for the
    // report.
    const std::filesystem::path normal = place.folder.lexically_normal();
    bool seen = false;
    for (const CataloguePlace& earlier : search.looked) seen = seen || earlier.folder.lexically_normal() == normal;
    if (seen) continue;
    // Recorded before the probe, so the found folder is also the last one in `looked`.
    search.looked.push_back(place);
    if (HoldsCatalogue(place.folder)) {
      search.found = place;
      break;
    }
  }
  return search;
}

std::filesystem::path LoadRoot(const CataloguePlace& place) {
  return place.source == CatalogueSource::WorkingDirectory ? std::filesystem::path() : place.folder;
}

const char* SourceName(CatalogueSource source) {
  switch (source) {
    case CatalogueSource::CommandLine: return "named on the command line";
    case CatalogueSource::WorkingDirectory: return "working directory";
    case CatalogueSource::Remembered: return "chosen last time";
    case CatalogueSource::DataHome: return "XDG_DATA_HOME";
    case CatalogueSource::DataDirs: return "XDG_DATA_DIRS";
  }
  // Reached only by a value outside the enumerators; the switch has no default case.
  return "";
}

std::string NoCatalogueText(const CatalogueSearch& search) {
  std::string text = std::string("No KALDO catalogue was found: none of these folders holds ") + kPgcFile + ":\n";
  for (const CataloguePlace& place : search.looked) {
    text += "  " + place.folder.string() + " (" + SourceName(place.source) + ")\n";
  }
  return text;
}

}  // namespace kaldo
