// A catalogue of 4458 galaxies whose type codes mix every character of the four subset groups
// (and some that choose no subset), for tests of choices that combine groups.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace kaldo::testing {

// The type code written for galaxy 1..4458: drawn by a fixed rule from class E, L, S, I and two
// characters of no class; family A, B, X, "b" and "."; variety S, R, T, "s" and "."; stage 0 to
// 9, "." and "-". Ellipticals never carry a stage digit, so class E and any stage share nothing.
std::string MixedTypeCode(std::int32_t galaxy);

// The folder holding the three data files with those codes (no pictures). Written once per
// test process; removed at exit.
const std::filesystem::path& MixedTypeCatalogue();

}  // namespace kaldo::testing
