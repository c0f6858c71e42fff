#include "astro/coord_transformations.h"

#include <cmath>

namespace kaldo::CoordTransformations {

namespace detail {

long double Sine(const long double& thetaDeg) { return std::sin(thetaDeg * kRadPerDeg); }

long double Cosine(const long double& thetaDeg) { return std::cos(thetaDeg * kRadPerDeg); }

long double ArcTangent(const long double& x) {
  const long double ArcTanRad = std::atan(x);
  const long double deg = ArcTanRad * kDegPerRad;
  // A libm whose atan(+-inf) rounds a last bit past pi/2 would put the angle outside every
  // quadrant range of RemoveAmbiguity, whose 180-degree steps could then never settle.
  if (deg > 90.0L) return 90.0L;
  if (deg < -90.0L) return -90.0L;
  return deg;
}

long double ArcSine(const long double& x) {
  if (std::isnan(x)) return x;
  const long double cosSquared = 1.0L - x * x;
  // At the poles the quotient below divides by zero, and a last bit beyond +-1 would take
  // the root of a negative number; the formula's limit there is +-90.
  if (!(cosSquared > 0.0L)) return x > 0.0L ? 90.0L : -90.0L;
  const long double ArcSinRad = std::atan(x / std::sqrt(cosSquared));
  const long double ArcSinDeg = ArcSinRad * kDegPerRad;
  return ArcSinDeg;
}

void RemoveAmbiguity(const long double& y, const long double& x, long double& InverseTan) {
  if (x == 0.0L) {
    InverseTan = 90.0L;
  } else {
    InverseTan = ArcTangent(y / x);
  }

  // Brings the arc tangent into the quadrant that the signs of y and x select; both bounds stay.
  const auto AddSub180 = [&InverseTan](long double Min, long double Max) {
    while (InverseTan < Min || InverseTan > Max) {
      if (InverseTan < Min) {
        InverseTan += 180.0L;
      } else {
        InverseTan -= 180.0L;
      }
    }
  };

  if (y >= 0.0L && x >= 0.0L) {
    AddSub180(0.0L, 90.0L);
  } else if (y >= 0.0L && x < 0.0L) {
    AddSub180(90.0L, 180.0L);
  } else if (y < 0.0L && x < 0.0L) {
    AddSub180(180.0L, 270.0L);
  } else if (y < 0.0L && x >= 0.0L) {
    AddSub180(270.0L, 360.0L);
  }
}

void TransformA(const long double& NPLat, const long double& NPLong, const long double& LatIn,
                const long double& LongIn, const long double& AscendingNode, long double& LatOut,
                long double& LongOut) {
  const long double r = LongIn - NPLong;
  const long double SinLatOut = Cosine(LatIn) * Cosine(NPLat) * Cosine(r) + Sine(LatIn) * Sine(NPLat);
  LatOut = ArcSine(SinLatOut);
  const long double y = Sine(LatIn) - Sine(LatOut) * Sine(NPLat);
  const long double x = Cosine(LatIn) * Sine(r) * Cosine(NPLat);
  long double InverseTan = 0.0L;
  RemoveAmbiguity(y, x, InverseTan);
  LongOut = InverseTan + AscendingNode;
  if (LongOut < 0.0L) LongOut += 360.0L;
  if (LongOut > 360.0L) LongOut -= 360.0L;
}

}  // namespace detail

void EquSupraGal(const long double& raDeg, const long double& decDeg, long double& sglDeg, long double& sgbDeg) {
  const long double NPLat = 15.6167L;
  const long double NPLong = 283.2L;
  const long double AscendingNode = -63.23L;
  detail::TransformA(NPLat, NPLong, decDeg, raDeg, AscendingNode, sgbDeg, sglDeg);
}

}  // namespace kaldo::CoordTransformations
