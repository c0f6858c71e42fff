// The light of one picture as three colour planes, before it is exposed into pixels, and the
// colours of the stellar populations it is painted with.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/galaxy_painter.h"

namespace kaldo::sample {

inline constexpr int kPicturePixels = kPictureSide * kPictureSide;

struct Rgb {
  float r, g, b;
};

// A colour of mean component 1, so that weights are fluxes whatever the hue.
constexpr Rgb Hue(double r, double g, double b) {
  const double mean = (r + g + b) / 3.0;
  return {static_cast<float>(r / mean), static_cast<float>(g / mean), static_cast<float>(b / mean)};
}

constexpr Rgb Mix(Rgb a, Rgb b, double t) {
  return Hue(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t);
}

inline constexpr Rgb kOldStars = Hue(1.00, 0.84, 0.64);
inline constexpr Rgb kDiscStars = Hue(0.96, 0.92, 0.86);
inline constexpr Rgb kYoungStars = Hue(0.72, 0.84, 1.00);
inline constexpr Rgb kStarForming = Hue(1.00, 0.82, 0.90);

// Pixel i is row i / kPictureSide, column i % kPictureSide; units are the galaxy's brightest pixel.
class PictureLight {
 public:
  void Clear();
  // Adds `map` times `weight` in colour `c`.
  void AddMap(const std::vector<float>& map, double weight, Rgb c);
  // A round Gaussian spot of total flux `flux` centred at picture coordinates (x right, y down).
  void AddSpot(double x, double y, double sigma, double flux, Rgb c);
  // Multiplies every plane by `factor`.
  void Scale(float factor);
  float Luminance(std::size_t i) const { return (r[i] + g[i] + b[i]) / 3.0f; }

  std::vector<float> r = std::vector<float>(kPicturePixels);
  std::vector<float> g = std::vector<float>(kPicturePixels);
  std::vector<float> b = std::vector<float>(kPicturePixels);
};

}  // namespace kaldo::sample
