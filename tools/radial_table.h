// A radial profile tabulated every quarter pixel, so that drawing a picture reads a table
// instead of calling exp, log and trigonometry for every pixel.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace kaldo::sample {

class RadialTable {
 public:
  static constexpr double kStep = 0.25;

  // `profile` sampled from radius 0 to `limit`.
  RadialTable(double limit, const std::function<double(double)>& profile)
      : limit_(limit), values_(static_cast<std::size_t>(limit / kStep) + 2) {
    for (std::size_t k = 0; k < values_.size(); ++k) {
      values_[k] = static_cast<float>(profile(static_cast<double>(k) * kStep));
    }
  }

  // Moves the limit in to where a falling profile drops below `fraction` of its centre.
  void CutBelow(double fraction) {
    const float floor = static_cast<float>(fraction) * values_[0];
    for (std::size_t k = 1; k + 1 < values_.size(); ++k) {
      if (values_[k] < floor) {
        limit_ = std::min(limit_, static_cast<double>(k) * kStep);
        return;
      }
    }
  }

  // Linear interpolation between the samples; 0 at and beyond the limit.
  float At(double r) const noexcept {
    if (!(r < limit_)) return 0.0f;
    const double pos = r / kStep;
    const auto k = static_cast<std::size_t>(pos);
    const auto f = static_cast<float>(pos - static_cast<double>(k));
    return values_[k] + (values_[k + 1] - values_[k]) * f;
  }

 private:
  double limit_ = 0;
  std::vector<float> values_;
};

}  // namespace kaldo::sample
