// One row of a text-routine table: a named field and the text it must give, shared by the
// designation and measurement text tests.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kaldo::testing {

struct TextCase {
  std::string name;
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
  std::u16string field;
  std::u16string expected;
};

inline std::string CaseName(const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; }

}  // namespace kaldo::testing
