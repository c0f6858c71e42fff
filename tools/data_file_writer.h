// The three fixed-column data files of the sample catalogue: their texts (a header that says
// the data are invented and what each column holds, then one row per galaxy) and their writing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/sample_galaxy.h"

namespace kaldo::sample {

// The whole text of data/KALDO_PGC.txt: PGC designation, type code, diameter and magnitude.
std::string PgcFileText(const std::vector<SampleGalaxy>& galaxies, std::uint64_t seed);
// The whole text of data/KALDO_coord_redshift.txt: position, velocities and the three distances.
std::string CoordFileText(const std::vector<SampleGalaxy>& galaxies, std::uint64_t seed);
// The whole text of data/KALDO_HyperLeda.txt: a second set of measurements and the principal name.
std::string HyperLedaFileText(const std::vector<SampleGalaxy>& galaxies, std::uint64_t seed);

// Writes the three files into `dir`/data (which must exist), each through a temporary file that
// is renamed into place, KALDO_HyperLeda.txt last. Throws SampleError naming the file at fault.
void WriteDataFiles(const std::filesystem::path& dir, const std::vector<SampleGalaxy>& galaxies,
                    std::uint64_t seed);

}  // namespace kaldo::sample
