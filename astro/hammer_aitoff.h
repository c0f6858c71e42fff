// The Hammer-Aitoff equal-area projection of the whole sky onto an ellipse, both ways, with
// longitude increasing to the left as the sky is seen from inside.
#pragma once

#include <optional>
#include <vector>

#include "astro/exact_supergalactic.h"

namespace kaldo {

// A point of the projection plane. The sky fills the ellipse (x / 2√2)² + (y / √2)² ≤ 1:
// x in [-2√2, 2√2], growing to the right (towards decreasing longitude); y in [-√2, √2],
// growing to the north (a screen, whose y grows downwards, flips it).
struct MapPoint {
  long double x = 0.0L;
  long double y = 0.0L;
};

class HammerAitoff {
 public:
  // 2√2, the x of longitude centre - 180° on the equator, and √2, the y of the north pole.
  static constexpr long double kHalfWidth = 2.8284271247461900976033774484193961571L;
  static constexpr long double kHalfHeight = 1.4142135623730950488016887242096980786L;

  // centreLonDeg: the longitude at the middle of the map, any value (taken modulo 360).
  explicit HammerAitoff(long double centreLonDeg = 0.0L);

  long double CentreLonDeg() const { return centreLonDeg_; }

  // The longitude relative to the centre, in [-180, 180]: a direction exactly opposite the centre
  // keeps its side, +180 on the left edge and -180 on the right, so both edges can be drawn.
  long double RelativeLonDeg(long double lonDeg) const;

  MapPoint Forward(long double lonDeg, long double latDeg) const;
  MapPoint Forward(const CoordTransformations::SkyDirection& d) const { return Forward(d.lonDeg, d.latDeg); }

  // The direction (longitude in [0, 360)) at a point of the plane; nothing outside the ellipse.
  // A point a rounding outside the edge counts as on it, so the edge's own points come back.
  std::optional<CoordTransformations::SkyDirection> Inverse(const MapPoint& p) const;

  // A line on the sky as runs of projected points, cut where it crosses the edge behind the
  // centre so that no run jumps across the map.
  std::vector<std::vector<MapPoint>> ForwardPath(const std::vector<CoordTransformations::SkyDirection>& path) const;

 private:
  long double centreLonDeg_;
};

}  // namespace kaldo
