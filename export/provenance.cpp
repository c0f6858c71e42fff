/*
 * Gathers what an export says about its own origin and words it for the writers. DescribeExport
 * fills a Provenance from its arguments, the comment headers of the data files under the root and
 * the note of a synthetic sample. ProvenanceItems then lists the single values by name, with
 * ProvenanceHeadline as the description; the header lines are left for the writer to take from
 * dataFiles, as AppendJson does.
 */
#include "provenance.h"

#include <ctime>
#include <fstream>

#include "catalogue/catalogue_reference.h"
#include "catalogue/field_source.h"
#include "catalogue/sample_note.h"

namespace kaldo::exports {

namespace {

// The carriage return is included because getline leaves it at the end of a line with Windows line
// endings.
constexpr std::string_view kBlanks = " \t\r";

std::string_view Trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(kBlanks);
  // Text of blanks alone must return here, since substr throws when its start is npos.
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

// The table of columns starts with its heading ("Columns  Label  Content") or a rule of dashes;
// what it lists is the exports' column descriptions already.
bool StartsColumnTable(std::string_view line) {
  // The check for an empty line matters: find_first_not_of also returns npos there, and a blank
  // line between paragraphs would otherwise end the header.
  return line.starts_with("Columns") || line.starts_with("Byte-by-byte") ||
         (!line.empty() && line.find_first_not_of("-= ") == std::string_view::npos);
}

// Reads at most headerLines lines and stops early at the first one without "#" or at the column
// table. A file that cannot be opened gives a description with no lines, not an error.
DataFileDescription DescribeDataFile(const std::filesystem::path& root, const DataFile& file) {
  DataFileDescription description{file.path, {}};
  std::ifstream in(root / file.path);
  std::string line;
  for (int k = 0; k < file.headerLines && std::getline(in, line); ++k) {
    if (!line.starts_with('#')) break;
    const std::string_view text = Trimmed(std::string_view(line).substr(1));
    if (StartsColumnTable(text)) break;
    description.lines.emplace_back(text);
  }
  // Blank lines only part paragraphs; none is kept at either end or twice in a row.
  std::vector<std::string> kept;
  // For example "", "A", "", "", "B", "" becomes "A", "", "B", "" here, and the step after the
  // loop drops the last blank.
  for (std::string& text : description.lines) {
    if (text.empty() && (kept.empty() || kept.back().empty())) continue;
    kept.push_back(std::move(text));
  }
  if (!kept.empty() && kept.back().empty()) kept.pop_back();
  description.lines = std::move(kept);
  return description;
}

}  // namespace

std::string UtcIsoDate(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  // gmtime_r fills the caller's own struct, where gmtime would share a static one between threads.
  gmtime_r(&seconds, &utc);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return std::string(text, length);
}

Provenance DescribeExport(const std::filesystem::path& root, std::string program, std::string version,
                          std::string selection, std::chrono::system_clock::time_point now) {
  Provenance provenance;
  provenance.program = std::move(program);
  provenance.version = std::move(version);
  provenance.date = UtcIsoDate(now);
  // An empty root is the working directory, which loading reads relative paths from.
  std::filesystem::path folder =
      (root.empty() ? std::filesystem::current_path() : std::filesystem::absolute(root)).lexically_normal();
  // A normalised path with a trailing slash has an empty file name: "/data/cat/" becomes
  // "/data/cat". The root path has none either and is left as it is.
  if (!folder.has_filename() && folder != folder.root_path()) folder = folder.parent_path();
  provenance.catalogueFolder = folder.string();
  provenance.selection = std::move(selection);
  // The files are opened through the root as given; an empty one leaves their paths relative to
  // the working directory.
  for (const DataFile& file : kDataFiles) provenance.dataFiles.push_back(DescribeDataFile(root, file));
  if (const std::optional<std::string> note = SyntheticSampleNote(root)) {
    provenance.synthetic = true;
    provenance.syntheticNote = *note;
  }
  return provenance;
}

std::string ProvenanceHeadline(const Provenance& provenance) {
  if (provenance.synthetic) {
    return "A synthetic sample of invented galaxies, not the published catalogue: " + provenance.syntheticNote;
  }
  return std::string(kCatalogueReference);
}

// All values are texts here, "synthetic" included; AppendJson overwrites that key with a boolean,
// which keeps its place in the ordered object.
std::vector<std::pair<std::string, std::string>> ProvenanceItems(const Provenance& provenance) {
  return {
      {"description", ProvenanceHeadline(provenance)},
      {"program", provenance.program},
      {"version", provenance.version},
      {"date", provenance.date},
      {"catalogue_folder", provenance.catalogueFolder},
      {"selection", provenance.selection},
      {"synthetic", provenance.synthetic ? "true" : "false"},
  };
}

}  // namespace kaldo::exports
