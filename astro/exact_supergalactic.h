// Exact coordinates for analysis and the sky map: J2000 equatorial, galactic (IAU) and supergalactic,
// both ways, by rotation matrices in long double. The window's approximate transform is EquSupraGal.
#pragma once

namespace kaldo::CoordTransformations {

// A direction on the sky in one frame: longitude in [0, 360), latitude in [-90, 90], degrees.
struct SkyDirection {
  long double lonDeg = 0.0L;
  long double latDeg = 0.0L;
};

// Galactic longitude and latitude of a J2000 (FK5) right ascension and declination.
SkyDirection EquatorialToGalactic(long double raDeg, long double decDeg);

// Supergalactic longitude and latitude of a galactic longitude and latitude.
SkyDirection GalacticToSupergalactic(long double lDeg, long double bDeg);

// Both steps in one rotation. At either supergalactic pole the longitude has no meaning and is
// whatever the rounding leaves.
SkyDirection EquatorialToSupergalactic(long double raDeg, long double decDeg);

// The inverse turns: J2000 right ascension and declination (or galactic longitude and latitude)
// of a galactic (or supergalactic) direction.
SkyDirection GalacticToEquatorial(long double lDeg, long double bDeg);
SkyDirection SupergalacticToGalactic(long double sglDeg, long double sgbDeg);
SkyDirection SupergalacticToEquatorial(long double sglDeg, long double sgbDeg);

}  // namespace kaldo::CoordTransformations
