/*
 * Turns field texts into map points, then searches those points by plane distance.
 * ProjectCatalogue parses, changes frame and projects once; NearestGalaxy rescans its result for
 * each query. Query, radius and points must therefore share one unit.
 */
#include "astro/projected_galaxies.h"

#include "astro/number_text.h"
#include "catalogue/errors.h"
#include "catalogue/text.h"

namespace kaldo {

std::vector<ProjectedGalaxy> ProjectCatalogue(const Catalogue& cat, SkyFrame frame, const HammerAitoff& projection) {
  std::vector<ProjectedGalaxy> points;
  points.reserve(kCatalogueSize);
  for (std::int32_t i = 1; i <= kCatalogueSize; ++i) {
    try {
      const long double raDeg = ParseNumber(TrimLeftControl(cat.RA_ar[i]));
      const long double decDeg = ParseNumber(TrimLeftControl(cat.DEC_ar[i]));
      // Both fields have parsed by now, so a throw leaves no half-made point.
      points.push_back({i, projection.Forward(FromEquatorial(raDeg, decDeg, frame))});
    } catch (const ConversionError&) {
      // No position, no point: the galaxy's own texts report the field.
    }
  }
  return points;
}

std::optional<std::int32_t> NearestGalaxy(std::span<const ProjectedGalaxy> points, const MapPoint& query,
                                          long double radius) {
  // A plain scan: all 4458 points take microseconds, far inside a mouse move.
  std::optional<std::int32_t> nearest;
  long double nearestSquared = radius * radius;
  for (const ProjectedGalaxy& p : points) {
    const long double dx = p.at.x - query.x;
    const long double dy = p.at.y - query.y;
    const long double squared = dx * dx + dy * dy;
    // Until something is found, equality admits a point exactly on the radius; afterwards it gives
    // ties to the lower number, whatever the order.
    if (squared < nearestSquared || (squared == nearestSquared && (!nearest || p.galaxy < *nearest))) {
      nearest = p.galaxy;
      nearestSquared = squared;
    }
  }
  return nearest;
}

}  // namespace kaldo
