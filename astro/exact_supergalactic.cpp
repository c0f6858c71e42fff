#include "astro/exact_supergalactic.h"

#include <array>
#include <cmath>

#include "astro/coord_transformations.h"

namespace kaldo::CoordTransformations {

namespace {

using Vector = std::array<long double, 3>;
using Matrix = std::array<Vector, 3>;

// The IAU galactic system on J2000 positions: the north galactic pole's right ascension and
// declination, and the galactic longitude of the north celestial pole. The system is defined on
// B1950 positions; these are its pole and zero carried to J2000, as astropy carries them:
//   python3 -c 'from astropy.coordinates import Galactic as G
//   print(repr(G._ngp_J2000.ra.deg), repr(G._ngp_J2000.dec.deg), repr(G._lon0_J2000.deg))'
// Rounded to the usual 192.85948, 27.12825 and 122.93192 they would turn the sky by 2.4e-6
// degrees, which near the supergalactic poles moves the longitude by 1e-4 degrees and more.
constexpr long double kGalacticPoleRaDeg = 192.8594812065348L;
constexpr long double kGalacticPoleDecDeg = 27.12825118085622L;
constexpr long double kCelestialPoleLDeg = 122.9319185680026L;

// The supergalactic system in galactic coordinates: its north pole, and the zero of its
// longitude, which lies on the galactic equator a quarter turn from the pole's meridian.
constexpr long double kSupergalacticPoleLDeg = 47.37L;
constexpr long double kSupergalacticPoleBDeg = 6.32L;
constexpr long double kSupergalacticZeroLDeg = 137.37L;

// Rotations of the axes (not of the vector) about z and y by an angle in degrees.
Matrix AxesAboutZ(long double deg) {
  const long double c = std::cos(deg * kRadPerDeg);
  const long double s = std::sin(deg * kRadPerDeg);
  return {{{c, s, 0.0L}, {-s, c, 0.0L}, {0.0L, 0.0L, 1.0L}}};
}

Matrix AxesAboutY(long double deg) {
  const long double c = std::cos(deg * kRadPerDeg);
  const long double s = std::sin(deg * kRadPerDeg);
  return {{{c, 0.0L, -s}, {0.0L, 1.0L, 0.0L}, {s, 0.0L, c}}};
}

Matrix operator*(const Matrix& a, const Matrix& b) {
  Matrix product{};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      for (std::size_t k = 0; k < 3; ++k) product[i][j] += a[i][k] * b[k][j];
    }
  }
  return product;
}

Vector operator*(const Matrix& m, const Vector& v) {
  Vector product{};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t k = 0; k < 3; ++k) product[i] += m[i][k] * v[k];
  }
  return product;
}

// The frame whose north pole lies at (poleLonDeg, poleLatDeg) of the old one: the pole is turned
// onto the old frame's z axis, then the new zero of longitude is turned onto x by `zeroTurnDeg`.
Matrix NewPoleFrame(long double poleLonDeg, long double poleLatDeg, long double zeroTurnDeg) {
  return AxesAboutZ(zeroTurnDeg) * AxesAboutY(90.0L - poleLatDeg) * AxesAboutZ(poleLonDeg);
}

const Matrix& EquatorialToGalacticMatrix() {
  // After the first two turns the old pole lies at longitude 180; the third puts it at its
  // galactic longitude.
  static const Matrix m =
      NewPoleFrame(kGalacticPoleRaDeg, kGalacticPoleDecDeg, 180.0L - kCelestialPoleLDeg);
  return m;
}

const Matrix& GalacticToSupergalacticMatrix() {
  // After the first turn the zero (on the galactic equator) lies on the y axis, which the
  // second turn keeps; the third turns it onto x.
  static const Matrix m = NewPoleFrame(kSupergalacticPoleLDeg, kSupergalacticPoleBDeg,
                                       kSupergalacticZeroLDeg - kSupergalacticPoleLDeg);
  return m;
}

Matrix Transposed(const Matrix& m) {
  Matrix t{};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) t[i][j] = m[j][i];
  }
  return t;
}

Vector UnitVector(long double lonDeg, long double latDeg) {
  const long double lon = lonDeg * kRadPerDeg;
  const long double lat = latDeg * kRadPerDeg;
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

SkyDirection Direction(const Vector& v) {
  // atan2 on both angles keeps full precision near the poles, where an arc sine would not.
  long double lonDeg = std::atan2(v[1], v[0]) * kDegPerRad;
  if (lonDeg < 0.0L) lonDeg += 360.0L;
  // A longitude a rounding below 0 would otherwise come out as exactly 360.
  if (lonDeg >= 360.0L) lonDeg = 0.0L;
  const long double latDeg = std::atan2(v[2], std::hypot(v[0], v[1])) * kDegPerRad;
  return {lonDeg, latDeg};
}

const Matrix& EquatorialToSupergalacticMatrix() {
  static const Matrix m = GalacticToSupergalacticMatrix() * EquatorialToGalacticMatrix();
  return m;
}

}  // namespace

SkyDirection EquatorialToGalactic(long double raDeg, long double decDeg) {
  return Direction(EquatorialToGalacticMatrix() * UnitVector(raDeg, decDeg));
}

SkyDirection GalacticToSupergalactic(long double lDeg, long double bDeg) {
  return Direction(GalacticToSupergalacticMatrix() * UnitVector(lDeg, bDeg));
}

SkyDirection EquatorialToSupergalactic(long double raDeg, long double decDeg) {
  return Direction(EquatorialToSupergalacticMatrix() * UnitVector(raDeg, decDeg));
}

// The way back turns by the transposed rotations, which are their inverses.
SkyDirection GalacticToEquatorial(long double lDeg, long double bDeg) {
  static const Matrix m = Transposed(EquatorialToGalacticMatrix());
  return Direction(m * UnitVector(lDeg, bDeg));
}

SkyDirection SupergalacticToGalactic(long double sglDeg, long double sgbDeg) {
  static const Matrix m = Transposed(GalacticToSupergalacticMatrix());
  return Direction(m * UnitVector(sglDeg, sgbDeg));
}

SkyDirection SupergalacticToEquatorial(long double sglDeg, long double sgbDeg) {
  static const Matrix m = Transposed(EquatorialToSupergalacticMatrix());
  return Direction(m * UnitVector(sglDeg, sgbDeg));
}

}  // namespace kaldo::CoordTransformations
