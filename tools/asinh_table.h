// asinh(t) from a table with linear interpolation: the picture stretch takes it for every
// pixel, and most pixels are faint, where the table is exact enough and much faster.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

namespace kaldo::sample {

class AsinhTable {
 public:
  AsinhTable() {
    for (std::size_t k = 0; k < kCount + 1; ++k) values_[k] = std::asinh(static_cast<double>(k) / kPerUnit);
  }
  double operator()(double t) const noexcept {
    if (!(t < kLimit)) return std::asinh(t);
    const double pos = t * kPerUnit;
    const auto k = static_cast<std::size_t>(pos);
    return values_[k] + (values_[k + 1] - values_[k]) * (pos - static_cast<double>(k));
  }

 private:
  static constexpr double kPerUnit = 32.0;
  static constexpr double kLimit = 96.0;
  static constexpr std::size_t kCount = static_cast<std::size_t>(kLimit * kPerUnit) + 1;
  std::array<double, kCount + 1> values_{};
};

// The one table, built on first use (thread-safe) and shared by all threads.
inline const AsinhTable& Asinh() {
  static const AsinhTable table;
  return table;
}

}  // namespace kaldo::sample
