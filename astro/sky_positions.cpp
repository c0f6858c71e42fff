#include "astro/sky_positions.h"

#include <cmath>

#include "astro/number_text.h"
#include "catalogue/errors.h"
#include "catalogue/text.h"

namespace kaldo {

namespace {

constexpr long double kRadPerDeg = 3.14159265358979323846264338327950288L / 180.0L;

}  // namespace

SkyPositions::SkyPositions(const Catalogue& cat) {
  points_.reserve(kCatalogueSize);
  for (std::int32_t galaxy = 1; galaxy <= kCatalogueSize; ++galaxy) {
    try {
      const long double ra = ParseNumber(TrimLeftControl(cat.RA_ar[galaxy])) * kRadPerDeg;
      const long double dec = ParseNumber(TrimLeftControl(cat.DEC_ar[galaxy])) * kRadPerDeg;
      points_.push_back({galaxy, std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)});
    } catch (const ConversionError&) {
      // No position, no point: the galaxy's own texts report the field.
    }
  }
}

std::optional<std::int32_t> SkyPositions::NearestGalaxy(long double raDeg, long double decDeg,
                                                        long double radiusDeg) const {
  if (!std::isfinite(raDeg) || !std::isfinite(decDeg) || !std::isfinite(radiusDeg) || std::fabs(decDeg) > 90.0L ||
      radiusDeg < 0.0L)
    return std::nullopt;
  const long double ra = raDeg * kRadPerDeg;
  const long double dec = decDeg * kRadPerDeg;
  const long double x = std::cos(dec) * std::cos(ra);
  const long double y = std::cos(dec) * std::sin(ra);
  const long double z = std::sin(dec);
  // Compared by the chord between the unit vectors, which keeps its precision for the small
  // distances that matter here, unlike the cosine of the angle. Beyond half a turn every point is
  // within reach.
  const long double chordLimit = 2.0L * std::sin(std::fmin(radiusDeg, 180.0L) * kRadPerDeg / 2.0L);
  std::optional<std::int32_t> nearest;
  long double nearestSquared = chordLimit * chordLimit;
  for (const Point& p : points_) {
    const long double dx = p.x - x;
    const long double dy = p.y - y;
    const long double dz = p.z - z;
    const long double squared = dx * dx + dy * dy + dz * dz;
    if (squared < nearestSquared || (squared == nearestSquared && (!nearest || p.galaxy < *nearest))) {
      nearest = p.galaxy;
      nearestSquared = squared;
    }
  }
  return nearest;
}

}  // namespace kaldo
