// Frame changes against astropy 5.2.1, and the drawn great circles and point where their own
// frames put them. Expected values were printed by:
//
//   python3 -c 'from astropy.coordinates import SkyCoord
//   for frame, lon, lat in [("fk5", 187.70593, 12.391123), ("fk5", 266.40499, -28.93617),
//                           ("galactic", 0, 0), ("galactic", 300, -45), ("supergalactic", 103, 0),
//                           ("supergalactic", 250, 60)]:
//       c = SkyCoord(lon, lat, unit="deg", frame=frame, **({"equinox": "J2000"} if frame == "fk5" else {}))
//       e, g, s = c.transform_to("fk5"), c.galactic, c.supergalactic
//       print(repr(e.ra.deg), repr(e.dec.deg), repr(g.l.deg), repr(g.b.deg), repr(s.sgl.deg), repr(s.sgb.deg))'
#include "astro/sky_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "astro/coord_transformations.h"
#include "astro/measurement_texts.h"

#include "longitude_gap.h"

namespace kaldo {
namespace {

using kaldo::testing::LongitudeGapDeg;
using CoordTransformations::kDegPerRad;
using CoordTransformations::kRadPerDeg;
using CoordTransformations::SkyDirection;

constexpr std::array kFrames = {SkyFrame::Equatorial, SkyFrame::Galactic, SkyFrame::Supergalactic};


// The angle between two directions, from their unit vectors (independent of the rotations).
long double SeparationDeg(const SkyDirection& a, const SkyDirection& b) {
  const auto unit = [](const SkyDirection& d) {
    const long double lon = d.lonDeg * kRadPerDeg;
    const long double lat = d.latDeg * kRadPerDeg;
    return std::array{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
  };
  const auto u = unit(a);
  const auto v = unit(b);
  const std::array cross = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  const long double dot = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
  return std::atan2(std::hypot(cross[0], cross[1], cross[2]), dot) * kDegPerRad;
}

// One direction in all three frames, as astropy gives it.
struct AstropyCase {
  std::string name;
  friend void PrintTo(const AstropyCase& c, std::ostream* os) { *os << c.name; }
  SkyFrame given;
  std::array<SkyDirection, 3> in;  // equatorial, galactic, supergalactic
};

class SkyFrameTest : public ::testing::TestWithParam<AstropyCase> {};

TEST_P(SkyFrameTest, ChangesFrameAsAstropyDoes) {
  const AstropyCase& c = GetParam();
  const SkyDirection& given = c.in[static_cast<std::size_t>(c.given)];
  for (std::size_t to = 0; to < kFrames.size(); ++to) {
    const SkyDirection out = ChangeFrame(given, c.given, kFrames[to]);
    EXPECT_LE(LongitudeGapDeg(out.lonDeg, c.in[to].lonDeg), 1e-9) << "to frame " << to;
    EXPECT_NEAR(static_cast<double>(out.latDeg), static_cast<double>(c.in[to].latDeg), 1e-9) << "to frame " << to;
    EXPECT_GE(out.lonDeg, 0.0L);
    EXPECT_LT(out.lonDeg, 360.0L);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Astropy, SkyFrameTest,
    ::testing::Values(
        AstropyCase{"M87",
                    SkyFrame::Equatorial,
                    {{{187.70593L, 12.391123L},
                      {283.77773290527875L, 74.49115426376652L},
                      {102.88057014243984L, -2.3479232414567077L}}}},
        AstropyCase{"NearTheGalacticCentre",
                    SkyFrame::Equatorial,
                    {{{266.40499L, -28.93617L},
                      {359.9999992087744L, 5.9089422634988685e-06L},
                      {185.78609978997943L, 42.31028745253572L}}}},
        AstropyCase{"GalacticCentre",
                    SkyFrame::Galactic,
                    {{{266.4049962340225L, -28.93617240339177L},
                      {0.0L, 0.0L},
                      {185.78610785056912L, 42.31028735535908L}}}},
        AstropyCase{"SouthernGalactic",
                    SkyFrame::Galactic,
                    {{{19.571886831706813L, -71.97508933021496L},
                      {300.0L, -45.0L},
                      {225.19927626053888L, -16.717718440610184L}}}},
        AstropyCase{"VirgoCentre",
                    SkyFrame::Supergalactic,
                    {{{190.04917512567175L, 12.939057535651687L},
                      {291.8775247919382L, 75.56898933515465L},
                      {103.0L, 0.0L}}}},
        AstropyCase{"HighSupergalactic",
                    SkyFrame::Supergalactic,
                    {{{304.0438039271555L, -6.567658246744999L},
                      {36.75523280144184L, -21.81788784271152L},
                      {250.0L, 60.0L}}}}),
    [](const ::testing::TestParamInfo<AstropyCase>& info) { return info.param.name; });

// Each equator, in each frame, lies a quarter turn from its own pole seen in that frame, and
// closes on itself.
TEST(EquatorTest, EveryPointIsAQuarterTurnFromItsPole) {
  for (const SkyFrame circle : {SkyFrame::Galactic, SkyFrame::Supergalactic}) {
    for (const SkyFrame frame : kFrames) {
      const SkyDirection pole = ChangeFrame({0.0L, 90.0L}, circle, frame);
      const std::vector<SkyDirection> points = EquatorPoints(circle, frame, 360);
      ASSERT_EQ(points.size(), 361U);
      for (const SkyDirection& p : points) {
        EXPECT_NEAR(static_cast<double>(SeparationDeg(p, pole)), 90.0, 1e-9);
      }
      EXPECT_LT(SeparationDeg(points.front(), points.back()), 1e-12L);
      EXPECT_NEAR(static_cast<double>(SeparationDeg(points[0], points[90])), 90.0, 1e-9);
    }
  }
}

TEST(EquatorTest, TheNamedEquatorsAreTheirFramesEquators) {
  const std::vector<SkyDirection> supergalactic = SupergalacticEquator(SkyFrame::Supergalactic, 4);
  const std::vector<SkyDirection> galactic = GalacticEquator(SkyFrame::Galactic, 4);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(supergalactic[i].latDeg, 0.0L);
    EXPECT_EQ(galactic[i].latDeg, 0.0L);
    EXPECT_EQ(supergalactic[i].lonDeg, 90.0L * static_cast<long double>(i));
  }
}

// The point the M87 text measures from: on the supergalactic equator at M87's longitude.
TEST(VirgoCentreTest, IsWhereTheM87TextMeasuresFrom) {
  const SkyDirection sg = VirgoCentre(SkyFrame::Supergalactic);
  EXPECT_EQ(sg.lonDeg, kM87SglDeg);
  EXPECT_EQ(sg.latDeg, 0.0L);
  const SkyDirection eq = VirgoCentre(SkyFrame::Equatorial);
  EXPECT_LE(LongitudeGapDeg(eq.lonDeg, 190.04917512567175L), 1e-9);
  EXPECT_NEAR(static_cast<double>(eq.latDeg), 12.939057535651687, 1e-9);
}

}  // namespace
}  // namespace kaldo
