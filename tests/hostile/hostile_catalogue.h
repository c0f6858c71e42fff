// Small catalogue folders for the hostile-input tests: ordinary galaxies with pictures, into
// which a test writes the one hostile field, line or file it is about.
#pragma once

#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/catalogue_fixture.h"

namespace kaldo::testing {

// Galaxy n (1-based): PGC field "PGC" + n in seven digits, an ordinary row otherwise.
GalaxyRow OrdinaryRow(int n);

// Writes data/ for `rows` and an (empty) picture pair for each ordinary PGC field, in a fresh
// folder named `name`.
std::filesystem::path WriteWithPictures(const std::string& name, const std::vector<GalaxyRow>& rows);

// The most memory this process has held so far, in bytes.
inline long long PeakMemoryBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<long long>(usage.ru_maxrss) * 1024;
}

}  // namespace kaldo::testing
