#include "errors.h"

namespace kaldo {

std::string RangeError::Describe() const {
  if (file_.empty()) return what();
  return std::string(what()) + " in " + file_ + ", line " + std::to_string(line_);
}

}  // namespace kaldo
