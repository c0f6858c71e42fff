// The catalogue the browsing tests share: 4458 galaxies whose type codes follow a simple rule,
// with a few chosen names for the search, and an empty picture file for every galaxy.
#pragma once

#include <filesystem>

namespace kaldo::testing {

// Galaxy i has PGC field "PGC" + i in seven digits and principal name "NGC" + i in four digits
// (no trailing blanks), except the fields and names listed in browse_catalogue.cpp. Type codes:
//   i % 3 == 1: ".E....."  (class E)
//   i % 3 == 2: ".LBR0.."  (class L, family B, variety (r), stage 0/a)
//   i % 3 == 0: ".SAS3.."  (class S, family A, variety (s), stage b)
//   i == 7:     ".SXS1.."  (the only member of family AB and of stage a)
// No galaxy is in class I, variety (rs) or the other stages: those subsets are empty.
// Written once per test process; the folder is removed at exit.
const std::filesystem::path& BrowseCatalogue();

}  // namespace kaldo::testing
