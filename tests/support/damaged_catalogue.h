// Damaged copies of a full catalogue folder (data files of 4458 rows) and the message each must
// give, the same words through the window and through the kaldo command. Every damage touches the
// row of the last galaxy only, so that any other galaxy still shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace kaldo::testing {

struct DamageCase {
  const char* name;
  void (*damage)(const std::filesystem::path& root);
  std::int32_t galaxy;  // 0: loading fails; else the galaxy whose texts fail
  std::string message;  // the failure's whole text
  friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

const std::vector<DamageCase>& DamageCases();

}  // namespace kaldo::testing
