// Where an export comes from: the program, the date, the catalogue folder, the selection and what
// the data files say of themselves, so that a table found later can be traced and a sample of
// invented galaxies is never taken for the published catalogue. Every format writes it from here.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace kaldo::exports {

// One data file's description of itself: the comment lines ("#") that open its header, up to
// the table of its columns, without the "#" and the blanks after it.
struct DataFileDescription {
  std::string file;  // as below the catalogue folder: "data/KALDO_PGC.txt"
  std::vector<std::string> lines;
};

struct Provenance {
  std::string program;          // "kaldo", "KALDO Explorer"
  std::string version;          // "1.0.0.0"
  std::string date;             // when the export was made, UTC, ISO 8601: "2026-12-18T11:50:07Z"
  std::string catalogueFolder;  // absolute
  std::string selection;        // in words: "whole catalogue", "Family: B, Stage: c"
  std::vector<DataFileDescription> dataFiles;
  // The headers call the data a synthetic sample; `syntheticNote` is the line that does.
  bool synthetic = false;
  std::string syntheticNote;
};

// Reads the data files' headers below `root` (a file that cannot be read gives no lines).
Provenance DescribeExport(const std::filesystem::path& root, std::string program, std::string version,
                          std::string selection,
                          std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// The first line of an export's description: for a synthetic sample, a line saying so in
// lowercase words ("synthetic"); otherwise the published catalogue's reference.
std::string ProvenanceHeadline(const Provenance& provenance);

// The single-valued part of the provenance, named, in a fixed order, for formats that store a key
// and a value: "description" (the headline), "program", "version", "date", "catalogue_folder",
// "selection", "synthetic" ("true" or "false"). The data files' lines are `dataFiles`.
std::vector<std::pair<std::string, std::string>> ProvenanceItems(const Provenance& provenance);

// `time` as "YYYY-MM-DDThh:mm:ssZ".
std::string UtcIsoDate(std::chrono::system_clock::time_point time);

}  // namespace kaldo::exports
