/*
 * Adds up light in three float planes, either from a whole map or from one small spot, with the
 * colour applied as a factor per plane. Contributions simply add, so their order matters only for
 * rounding, and Scale affects just what was added before it.
 */
#include "tools/picture_light.h"

#include <algorithm>
#include <cmath>

namespace kaldo::sample {

void PictureLight::Clear() {
  std::fill(r.begin(), r.end(), 0.0f);
  std::fill(g.begin(), g.end(), 0.0f);
  std::fill(b.begin(), b.end(), 0.0f);
}

// `map` must hold at least kPicturePixels values in the planes' row order; its size is not
// checked.
void PictureLight::AddMap(const std::vector<float>& map, double weight, Rgb c) {
  const auto w = static_cast<float>(weight);
  for (std::size_t i = 0; i < static_cast<std::size_t>(kPicturePixels); ++i) {
    const float f = map[i] * w;
    r[i] += f * c.r;
    g[i] += f * c.g;
    b[i] += f * c.b;
  }
}

void PictureLight::AddSpot(double x, double y, double sigma, double flux, Rgb c) {
  constexpr int kLast = kPictureSide - 1;
  // At 3.5 sigma the Gaussian is down to about 0.2 % of its peak, so the rest is skipped. A sigma
  // of 2 gives a reach of 7 pixels.
  const int reach = static_cast<int>(std::ceil(3.5 * sigma));
  const int x0 = std::max(0, static_cast<int>(std::floor(x)) - reach);
  const int x1 = std::min(kLast, static_cast<int>(std::floor(x)) + reach + 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(y)) - reach);
  const int y1 = std::min(kLast, static_cast<int>(std::floor(y)) + reach + 1);
  // Dividing by 2 pi sigma^2 makes the integral equal `flux`, so sigma must be above zero. Light
  // beyond the picture's edge is dropped.
  const double peak = flux / (2.0 * 3.14159265358979323846 * sigma * sigma);
  const double k = -0.5 / (sigma * sigma);
  for (int py = y0; py <= y1; ++py) {
    for (int px = x0; px <= x1; ++px) {
      const double d2 = (px - x) * (px - x) + (py - y) * (py - y);
      const auto f = static_cast<float>(peak * std::exp(k * d2));
      const auto i = static_cast<std::size_t>(py * kPictureSide + px);
      r[i] += f * c.r;
      g[i] += f * c.g;
      b[i] += f * c.b;
    }
  }
}

void PictureLight::Scale(float factor) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(kPicturePixels); ++i) {
    r[i] *= factor;
    g[i] *= factor;
    b[i] *= factor;
  }
}

}  // namespace kaldo::sample
