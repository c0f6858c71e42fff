/*
 * Scans only the header lines of each data file, in table order, and returns the first that
 * contains the word in any letter case.
 */
#include "sample_note.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "field_source.h"

namespace kaldo {

namespace {

bool SaysSynthetic(std::string line) {
  std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
  return line.find("synthetic") != std::string::npos;
}

}  // namespace

std::optional<std::string> SyntheticSampleNote(const std::filesystem::path& root) {
  for (const DataFile& file : kDataFiles) {
    std::ifstream in(root / file.path);
    std::string line;
    // The count is tested before getline, so no data row is read; a file that failed to open ends
    // the loop at once.
    for (int k = 0; k < file.headerLines && std::getline(in, line); ++k) {
      if (!SaysSynthetic(line)) continue;
      const std::size_t start = line.find_first_not_of("# \t");
      const std::size_t end = line.find_last_not_of(" \t\r");
      // "# Synthetic sample\r" has start 2 and end 17, so 16 characters remain.
      return start == std::string::npos ? line : line.substr(start, end - start + 1);
    }
  }
  return std::nullopt;
}

}  // namespace kaldo
