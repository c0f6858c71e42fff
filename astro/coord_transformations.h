// Equatorial to supergalactic coordinates by a rotation about the supergalactic pole.
// Every angle is in degrees and every value an 80-bit long double.
#pragma once

namespace kaldo::CoordTransformations {

// pi/180 and 180/pi, each rounded once to the 64-bit mantissa (the literals carry spare digits).
inline constexpr long double kRadPerDeg = 0.017453292519943295769236907684886127134L;
inline constexpr long double kDegPerRad = 57.295779513082320876798154814105170332L;

// raDeg, decDeg: right ascension and declination in degrees. sglDeg in [0, 360],
// sgbDeg in [-90, 90]: supergalactic longitude and latitude in degrees.
void EquSupraGal(const long double& raDeg, const long double& decDeg, long double& sglDeg, long double& sgbDeg);

// The unit's private helpers, exposed for tests only.
namespace detail {
long double Sine(const long double& thetaDeg);
long double Cosine(const long double& thetaDeg);
// arctan(x / sqrt(1 - x^2)) in degrees; +-90 at x = +-1 (or a last bit beyond) instead of NaN.
long double ArcSine(const long double& x);
long double ArcTangent(const long double& x);
// Direction angle of (x, y) from +x towards +y, in [0, 360].
void RemoveAmbiguity(const long double& y, const long double& x, long double& InverseTan);
void TransformA(const long double& NPLat, const long double& NPLong, const long double& LatIn,
                const long double& LongIn, const long double& AscendingNode, long double& LatOut,
                long double& LongOut);
}  // namespace detail

}  // namespace kaldo::CoordTransformations
