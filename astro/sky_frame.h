// The sky's three frames of the map (J2000 equatorial, galactic, supergalactic), the changes
// between them, and the great circles and the point the map draws in any of them.
#pragma once

#include <vector>

#include "astro/exact_supergalactic.h"

namespace kaldo {

enum class SkyFrame { Equatorial, Galactic, Supergalactic };

// A direction given in one frame, in another (longitude in [0, 360)); unchanged when the two are
// the same. Equatorial means J2000.
CoordTransformations::SkyDirection ChangeFrame(const CoordTransformations::SkyDirection& d, SkyFrame from,
                                               SkyFrame to);

// A J2000 right ascension and declination as longitude and latitude in `frame`.
inline CoordTransformations::SkyDirection FromEquatorial(long double raDeg, long double decDeg, SkyFrame frame) {
  return ChangeFrame({raDeg, decDeg}, SkyFrame::Equatorial, frame);
}

// The equator of `circleFrame` seen in `frame`: `pointCount` points evenly spaced from its own
// longitude 0 and then once more at 360, so that the line closes. pointCount is at least 1.
std::vector<CoordTransformations::SkyDirection> EquatorPoints(SkyFrame circleFrame, SkyFrame frame,
                                                               int pointCount = 360);

// The supergalactic equator (the plane the nearby galaxies crowd towards) and the galactic
// equator (the middle of the zone the Milky Way hides), in `frame`.
inline std::vector<CoordTransformations::SkyDirection> SupergalacticEquator(SkyFrame frame, int pointCount = 360) {
  return EquatorPoints(SkyFrame::Supergalactic, frame, pointCount);
}
inline std::vector<CoordTransformations::SkyDirection> GalacticEquator(SkyFrame frame, int pointCount = 360) {
  return EquatorPoints(SkyFrame::Galactic, frame, pointCount);
}

// The approximate Virgo Cluster centre that a galaxy's angle along the supergalactic equator is
// measured from (M87's supergalactic longitude, on that equator), in `frame`.
CoordTransformations::SkyDirection VirgoCentre(SkyFrame frame);

}  // namespace kaldo
