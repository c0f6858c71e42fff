// The projection against its closed formula where the formula is plain, against an independent
// implementation (the FITS "AIT" projection of wcslib, through astropy 5.2.1) over a table of
// points, and against itself: the inverse undoes the forward transform.
#include "astro/hammer_aitoff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "longitude_gap.h"

namespace kaldo {
namespace {

using kaldo::testing::LongitudeGapDeg;

using CoordTransformations::SkyDirection;

const long double kSqrt2 = std::sqrt(2.0L);

struct ForwardCase {
  std::string name;
  friend void PrintTo(const ForwardCase& c, std::ostream* os) { *os << c.name; }
  long double centreLonDeg;
  long double lonDeg;
  long double latDeg;
  long double x;
  long double y;
};

class HammerAitoffForwardTest : public ::testing::TestWithParam<ForwardCase> {};

TEST_P(HammerAitoffForwardTest, LandsWhereExpected) {
  const ForwardCase& c = GetParam();
  const MapPoint p = HammerAitoff(c.centreLonDeg).Forward(c.lonDeg, c.latDeg);
  EXPECT_NEAR(static_cast<double>(p.x), static_cast<double>(c.x), 1e-12);
  EXPECT_NEAR(static_cast<double>(p.y), static_cast<double>(c.y), 1e-12);
}

// x = -2√2 cos(lat) sin(lon/2) / z and y = √2 sin(lat) / z with z = √(1 + cos(lat) cos(lon/2)),
// lon taken from the centre: the minus puts increasing longitude on the left.
INSTANTIATE_TEST_SUITE_P(
    ClosedFormula, HammerAitoffForwardTest,
    ::testing::Values(ForwardCase{"Centre", 0.0L, 0.0L, 0.0L, 0.0L, 0.0L},
                      ForwardCase{"MovedCentre", 137.37L, 137.37L, 0.0L, 0.0L, 0.0L},
                      ForwardCase{"NorthPole", 0.0L, 75.0L, 90.0L, 0.0L, kSqrt2},
                      ForwardCase{"SouthPole", 0.0L, 200.0L, -90.0L, 0.0L, -kSqrt2},
                      ForwardCase{"LeftEdge", 0.0L, 180.0L, 0.0L, -2.0L * kSqrt2, 0.0L},
                      ForwardCase{"RightEdge", 0.0L, -180.0L, 0.0L, 2.0L * kSqrt2, 0.0L},
                      ForwardCase{"LeftEdgeOfMovedCentre", 90.0L, 270.0L, 0.0L, -2.0L * kSqrt2, 0.0L},
                      ForwardCase{"EdgeAtLatitude60", 0.0L, 180.0L, 60.0L, -kSqrt2, std::sqrt(6.0L) / 2.0L},
                      ForwardCase{"QuarterTurnLeft", 0.0L, 90.0L, 0.0L, -2.0L / std::sqrt(1.0L + kSqrt2 / 2.0L), 0.0L},
                      ForwardCase{"QuarterTurnRightAsLongitude270", 0.0L, 270.0L, 0.0L,
                                  2.0L / std::sqrt(1.0L + kSqrt2 / 2.0L), 0.0L}),
    [](const ::testing::TestParamInfo<ForwardCase>& info) { return info.param.name; });

// wcslib's AIT projection gives the plane in degrees with x growing with longitude; a negative
// CDELT1 (as in every sky image) turns it to grow to the left as here. Printed by:
//
//   python3 -c 'import math; from astropy.wcs import WCS
//   for c, lon, lat in [(0, 30, 45), (0, 330, -60), (0, 120, 10), (0, 250, 80), (0, 179, -30),
//                       (0, 181, 5), (90, 0, 20), (90, 300, -45), (283.2, 187.70593, 12.391123)]:
//       w = WCS(naxis=2); w.wcs.ctype = ["RA---AIT", "DEC--AIT"]; w.wcs.crval = [c, 0]
//       w.wcs.crpix = [0, 0]; w.wcs.cdelt = [-1, 1]
//       x, y = w.wcs_world2pix([[lon, lat]], 1)[0]; print(repr(math.radians(x)), repr(math.radians(y)))'
INSTANTIATE_TEST_SUITE_P(
    Wcslib, HammerAitoffForwardTest,
    ::testing::Values(
        ForwardCase{"NorthEast", 0.0L, 30.0L, 45.0L, -0.39900885089701477L, 0.7708259079987012L},
        ForwardCase{"SouthWest", 0.0L, 330.0L, -60.0L, 0.30057031285627794L, -1.0057278684954003L},
        ForwardCase{"FarEast", 0.0L, 120.0L, 10.0L, -1.974621675348687L, 0.2010212844416684L},
        ForwardCase{"NearNorthPole", 0.0L, 250.0L, 80.0L, 0.38367391887805674L, 1.3281557044048287L},
        ForwardCase{"JustLeftOfTheSeam", 0.0L, 179.0L, -30.0L, -2.4401930701467176L, -0.7044498862550466L},
        ForwardCase{"JustRightOfTheSeam", 0.0L, 181.0L, 5.0L, 2.805389120367331L, 0.12272454538019172L},
        ForwardCase{"CentredOn90", 90.0L, 0.0L, 20.0L, 1.4567288996980063L, 0.3749122289534038L},
        ForwardCase{"CentredOn90Wrapped", 90.0L, 300.0L, -45.0L, 1.7761476679542305L, -0.9194016867619661L},
        ForwardCase{"M87CentredOnAnOddLongitude", 283.2L, 187.70593L, 12.391123L, 1.5886218436012445L,
                    0.23576803949102265L}),
    [](const ::testing::TestParamInfo<ForwardCase>& info) { return info.param.name; });


// Every 7.5 degrees over the whole sphere, both seams and both poles included, about two centres.
TEST(HammerAitoffInverseTest, UndoesTheForwardTransformOverAGrid) {
  for (const long double centre : {0.0L, 137.37L}) {
    const HammerAitoff projection(centre);
    for (int i = -24; i <= 24; ++i) {
      for (int j = -12; j <= 12; ++j) {
        const long double lon = centre + 7.5L * i;
        const long double lat = 7.5L * j;
        const std::optional<SkyDirection> back = projection.Inverse(projection.Forward(lon, lat));
        ASSERT_TRUE(back.has_value()) << "centre " << static_cast<double>(centre) << " at " << i << ", " << j;
        EXPECT_NEAR(static_cast<double>(back->latDeg), static_cast<double>(lat), 1e-9) << i << ", " << j;
        EXPECT_GE(back->lonDeg, 0.0L);
        EXPECT_LT(back->lonDeg, 360.0L);
        // At a pole every longitude is the same point.
        if (std::abs(j) < 12) {
          EXPECT_LE(LongitudeGapDeg(back->lonDeg, lon), 1e-9) << i << ", " << j;
        }
      }
    }
  }
}

TEST(HammerAitoffInverseTest, NearThePolesKeepsFullPrecision) {
  const HammerAitoff projection;
  for (const long double lat : {89.99999L, -89.9999999L}) {
    const std::optional<SkyDirection> back = projection.Inverse(projection.Forward(40.0L, lat));
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(static_cast<double>(back->latDeg), static_cast<double>(lat), 1e-12);
    EXPECT_NEAR(static_cast<double>(back->lonDeg), 40.0, 1e-6);
  }
}

struct OutsideCase {
  std::string name;
  friend void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }
  MapPoint at;
  bool onTheSky;
};

class HammerAitoffEdgeTest : public ::testing::TestWithParam<OutsideCase> {};

TEST_P(HammerAitoffEdgeTest, GivesADirectionOnlyInsideTheEllipse) {
  EXPECT_EQ(HammerAitoff(30.0L).Inverse(GetParam().at).has_value(), GetParam().onTheSky);
}

INSTANTIATE_TEST_SUITE_P(
    Ellipse, HammerAitoffEdgeTest,
    ::testing::Values(OutsideCase{"Middle", {0.0L, 0.0L}, true},
                      OutsideCase{"OnTheLeftEnd", {-2.0L * kSqrt2, 0.0L}, true},
                      OutsideCase{"BeyondTheRightEnd", {2.0L * kSqrt2 + 1e-9L, 0.0L}, false},
                      OutsideCase{"AboveTheNorthPole", {0.0L, kSqrt2 + 1e-9L}, false},
                      OutsideCase{"InTheBoundingBoxCorner", {2.5L, 1.0L}, false},
                      OutsideCase{"JustInsideTheCornerArc", {2.0L, 0.99L}, true}),
    [](const ::testing::TestParamInfo<OutsideCase>& info) { return info.param.name; });

TEST(HammerAitoffPathTest, CutsALineWhereItCrossesTheEdgeBehindTheCentre) {
  const HammerAitoff projection(10.0L);
  const std::vector<SkyDirection> path = {{150.0L, 0.0L}, {185.0L, 5.0L}, {195.0L, 6.0L}, {230.0L, 7.0L},
                                          {10.0L, 8.0L}};
  const std::vector<std::vector<MapPoint>> runs = projection.ForwardPath(path);
  ASSERT_EQ(runs.size(), 2U);
  ASSERT_EQ(runs[0].size(), 2U);
  ASSERT_EQ(runs[1].size(), 3U);
  EXPECT_LT(runs[0].back().x, -2.0L);  // 175 degrees left of the centre
  EXPECT_GT(runs[1].front().x, 2.0L);  // 175 degrees right of it
}

}  // namespace
}  // namespace kaldo
