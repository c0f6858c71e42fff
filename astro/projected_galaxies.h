// The catalogue's galaxies as points of a sky map, and the galaxy nearest a point of it (the one
// under the mouse), fast enough to run on every mouse move.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "astro/hammer_aitoff.h"
#include "astro/sky_frame.h"
#include "catalogue/catalogue.h"

namespace kaldo {

struct ProjectedGalaxy {
  std::int32_t galaxy = 0;  // galaxy number, 1..4458
  MapPoint at;
};

// Every galaxy whose J2000 right ascension and declination fields parse, in catalogue order, at
// its exact position in `frame` through `projection`; a galaxy with a field that does not parse is
// absent (its texts say why).
std::vector<ProjectedGalaxy> ProjectCatalogue(const Catalogue& cat, SkyFrame frame, const HammerAitoff& projection);

// The galaxy whose point lies nearest `query` and no farther than `radius` from it, in whatever
// plane units the points are in (the projection's, or a view's pixels); the lowest number of
// those equally near; nothing when none is that close.
std::optional<std::int32_t> NearestGalaxy(std::span<const ProjectedGalaxy> points, const MapPoint& query,
                                          long double radius);

}  // namespace kaldo
