/*
 * Converts sky directions between the map's three frames, going directly from galactic to
 * supergalactic and back. Circles and the Virgo centre start at latitude 0 in their own frame and
 * pass through the same ChangeFrame. No state is kept between calls.
 */
#include "astro/sky_frame.h"

#include "astro/measurement_texts.h"

namespace kaldo {

using namespace CoordTransformations;

namespace {

SkyDirection ToEquatorial(const SkyDirection& d, SkyFrame from) {
  switch (from) {
    case SkyFrame::Galactic:
      return GalacticToEquatorial(d.lonDeg, d.latDeg);
    case SkyFrame::Supergalactic:
      return SupergalacticToEquatorial(d.lonDeg, d.latDeg);
    case SkyFrame::Equatorial:
      break;
  }
  return d;
}

}  // namespace

SkyDirection ChangeFrame(const SkyDirection& d, SkyFrame from, SkyFrame to) {
  // Returned untouched, so a longitude of 360 stays 360 here.
  if (from == to) return d;
  if (from == SkyFrame::Galactic && to == SkyFrame::Supergalactic) return GalacticToSupergalactic(d.lonDeg, d.latDeg);
  if (from == SkyFrame::Supergalactic && to == SkyFrame::Galactic) return SupergalacticToGalactic(d.lonDeg, d.latDeg);
  // From here exactly one side is equatorial, so only one of the two switches converts.
  const SkyDirection equatorial = ToEquatorial(d, from);
  switch (to) {
    case SkyFrame::Galactic:
      return EquatorialToGalactic(equatorial.lonDeg, equatorial.latDeg);
    case SkyFrame::Supergalactic:
      return EquatorialToSupergalactic(equatorial.lonDeg, equatorial.latDeg);
    case SkyFrame::Equatorial:
      break;
  }
  return equatorial;
}

std::vector<SkyDirection> EquatorPoints(SkyFrame circleFrame, SkyFrame frame, int pointCount) {
  std::vector<SkyDirection> points;
  points.reserve(static_cast<std::size_t>(pointCount) + 1);
  for (int i = 0; i <= pointCount; ++i) {
    // With 4 points: 0, 90, 180, 270, 360. A pointCount of 0 would divide by zero.
    const long double lonDeg = 360.0L * static_cast<long double>(i) / static_cast<long double>(pointCount);
    points.push_back(ChangeFrame({lonDeg, 0.0L}, circleFrame, frame));
  }
  return points;
}

SkyDirection VirgoCentre(SkyFrame frame) { return ChangeFrame({kM87SglDeg, 0.0L}, SkyFrame::Supergalactic, frame); }

}  // namespace kaldo
