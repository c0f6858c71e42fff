// Invents the galaxies of the sample catalogue: names, type codes, sky positions, redshifts,
// magnitudes and diameters, drawn from one seed so that the same seed gives the same catalogue.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sample_galaxy.h"

namespace kaldo::sample {

inline constexpr std::uint64_t kDefaultSeed = 4458;
inline constexpr int kSampleSize = 4458;

// The 4458 galaxies in catalogue order (ascending PGC number); element i is galaxy i + 1.
std::vector<SampleGalaxy> MakeSampleCatalogue(std::uint64_t seed);

}  // namespace kaldo::sample
