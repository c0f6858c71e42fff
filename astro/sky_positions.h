// The catalogue's galaxies as points on the sky, and the one nearest a position another tool
// points at (coord.pointAt.sky): great-circle distances from the J2000 positions of the data.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "catalogue/catalogue.h"

namespace kaldo {

// How far from the position pointed at a galaxy may lie, in degrees, unless the user says other.
inline constexpr long double kPointAtRadiusDeg = 0.5L;

class SkyPositions {
 public:
  // Every galaxy whose right ascension and declination fields parse; one that does not is never
  // found (its texts say why).
  explicit SkyPositions(const Catalogue& cat);

  // The galaxy nearest (`raDeg`, `decDeg`) on the sphere and no farther than `radiusDeg` from it,
  // the lowest numbered of those equally near; none when none is that close, and for a position
  // that is not finite or a declination outside [-90, 90]. Any right ascension is taken modulo
  // 360. A scan of the few thousand points: microseconds.
  std::optional<std::int32_t> NearestGalaxy(long double raDeg, long double decDeg, long double radiusDeg) const;

 private:
  struct Point {
    std::int32_t galaxy;
    long double x, y, z;  // the unit vector
  };
  std::vector<Point> points_;
};

}  // namespace kaldo
