// Smooth random texture for the pictures: values on a wrapping grid, interpolated with a
// smoothstep, so that clumps and patchy dust move with the galaxy's own coordinates.
#pragma once

#include <array>
#include <cmath>

#include "tools/sample_rng.h"

namespace kaldo::sample {

class ValueNoise {
 public:
  // `cellPx`: distance between grid points, in the units the caller passes to At().
  ValueNoise(SampleRng& rng, double cellPx) : inverseCell_(1.0 / cellPx) {
    for (float& v : values_) v = static_cast<float>(rng.Uniform());
  }

  // In [0, 1], averaging 0.5.
  float At(double x, double y) const noexcept {
    const double gx = x * inverseCell_ + 1024.0;  // keeps the grid index positive
    const double gy = y * inverseCell_ + 1024.0;
    const double fx = std::floor(gx);
    const double fy = std::floor(gy);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = Smooth(static_cast<float>(gx - fx));
    const float ty = Smooth(static_cast<float>(gy - fy));
    const float v00 = Value(ix, iy);
    const float v10 = Value(ix + 1, iy);
    const float v01 = Value(ix, iy + 1);
    const float v11 = Value(ix + 1, iy + 1);
    const float top = v00 + (v10 - v00) * tx;
    const float bottom = v01 + (v11 - v01) * tx;
    return top + (bottom - top) * ty;
  }

 private:
  static constexpr int kGrid = 32;  // a power of two, so wrapping is a mask
  static float Smooth(float t) noexcept { return t * t * (3.0f - 2.0f * t); }
  float Value(int ix, int iy) const noexcept {
    return values_[static_cast<std::size_t>((iy & (kGrid - 1)) * kGrid + (ix & (kGrid - 1)))];
  }

  double inverseCell_;
  std::array<float, kGrid * kGrid> values_{};
};

}  // namespace kaldo::sample
