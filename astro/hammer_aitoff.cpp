#include "astro/hammer_aitoff.h"

#include <cmath>

#include "astro/coord_transformations.h"

namespace kaldo {

using CoordTransformations::kDegPerRad;
using CoordTransformations::kRadPerDeg;
using CoordTransformations::SkyDirection;

namespace {

// How far past the ellipse (in its own measure, 1 on the edge) a point still counts as on it:
// a few roundings of the forward transform, far below anything a pointer can reach.
constexpr long double kEdgeSlack = 1e-15L;

long double Wrapped360(long double deg) {
  long double wrapped = std::fmod(deg, 360.0L);
  if (wrapped < 0.0L) wrapped += 360.0L;
  return wrapped >= 360.0L ? 0.0L : wrapped;
}

}  // namespace

HammerAitoff::HammerAitoff(long double centreLonDeg) : centreLonDeg_(Wrapped360(centreLonDeg)) {}

long double HammerAitoff::RelativeLonDeg(long double lonDeg) const {
  const long double relative = lonDeg - centreLonDeg_;
  if (relative >= -180.0L && relative <= 180.0L) return relative;
  const long double wrapped = Wrapped360(relative);
  return wrapped > 180.0L ? wrapped - 360.0L : wrapped;
}

MapPoint HammerAitoff::Forward(long double lonDeg, long double latDeg) const {
  const long double halfLon = RelativeLonDeg(lonDeg) * kRadPerDeg / 2.0L;
  const long double lat = latDeg * kRadPerDeg;
  const long double cosLat = std::cos(lat);
  const long double z = std::sqrt(1.0L + cosLat * std::cos(halfLon));
  // The minus sign puts increasing longitude on the left.
  return {-kHalfWidth * cosLat * std::sin(halfLon) / z, kHalfHeight * std::sin(lat) / z};
}

std::optional<SkyDirection> HammerAitoff::Inverse(const MapPoint& p) const {
  const long double ellipse = p.x * p.x / 8.0L + p.y * p.y / 2.0L;
  if (!(ellipse <= 1.0L + kEdgeSlack)) return std::nullopt;
  // With Z² = 1 - x²/16 - y²/4: Z·y = sin(lat), Z·x / 2 = -cos(lat) sin(lon / 2) and
  // 2Z² - 1 = cos(lat) cos(lon / 2). Both angles come from atan2, which keeps full precision at
  // the poles, where an arc sine of Z·y would lose half the digits.
  const long double zz = 1.0L - ellipse / 2.0L;
  const long double z = std::sqrt(zz);
  const long double lonSin = -z * p.x / 2.0L;
  const long double lonCos = 2.0L * zz - 1.0L;
  const long double relativeLonDeg = 2.0L * std::atan2(lonSin, lonCos) * kDegPerRad;
  const long double latDeg = std::atan2(z * p.y, std::hypot(lonSin, lonCos)) * kDegPerRad;
  return SkyDirection{Wrapped360(centreLonDeg_ + relativeLonDeg), latDeg};
}

std::vector<std::vector<MapPoint>> HammerAitoff::ForwardPath(const std::vector<SkyDirection>& path) const {
  std::vector<std::vector<MapPoint>> runs;
  long double previousRelative = 0.0L;
  for (const SkyDirection& d : path) {
    const long double relative = RelativeLonDeg(d.lonDeg);
    if (runs.empty() || std::fabs(relative - previousRelative) > 180.0L) runs.emplace_back();
    runs.back().push_back(Forward(d));
    previousRelative = relative;
  }
  return runs;
}

}  // namespace kaldo
