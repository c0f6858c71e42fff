// The exact transform against astropy 5.2.1 (Debian's python3-astropy), whose Supergalactic frame
// is the reference for analysis tools. The catalogue's positions are J2000 equatorial, which is
// astropy's FK5 frame at equinox J2000. Expected values were printed by:
//
//   python3 -c 'from astropy.coordinates import SkyCoord
//   for ra, dec in [(187.70593, 12.391123), (10.684708, 41.26875), (0, 0), (0, 90), (0, -90),
//                   (192.85948, 27.12825), (150, 60), (23.019299071666456, 63.610631697884145)]:
//       s = SkyCoord(ra, dec, unit="deg", frame="fk5", equinox="J2000").supergalactic
//       print(repr(s.sgl.deg), repr(s.sgb.deg))'
//
// and the positions of the poles, of the zero point and of the point 0.001 degrees before it by
// the inverse transform, SkyCoord(sgl, sgb, unit="deg", frame="supergalactic").fk5 for
// (0, 90), (0, -90), (0, 0) and (359.999, 10).
#include "astro/exact_supergalactic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "longitude_gap.h"

namespace kaldo::CoordTransformations {
namespace {

using kaldo::testing::LongitudeGapDeg;

// Both use the same pole values, so they differ by the rounding of doubles alone; this bound
// still catches a pole value off in its seventh decimal, or positions taken as ICRS (5e-6).
constexpr double kToleranceDeg = 1e-9;


struct AstropyCase {
  std::string name;
  friend void PrintTo(const AstropyCase& c, std::ostream* os) { *os << c.name; }
  long double raDeg;
  long double decDeg;
  std::optional<long double> sglDeg;  // none at the poles, where the longitude means nothing
  long double sgbDeg;
};

class ExactSupergalacticTest : public ::testing::TestWithParam<AstropyCase> {};

TEST_P(ExactSupergalacticTest, AgreesWithAstropy) {
  const AstropyCase& c = GetParam();
  const SkyDirection sg = EquatorialToSupergalactic(c.raDeg, c.decDeg);
  EXPECT_GE(sg.lonDeg, 0.0L);
  EXPECT_LT(sg.lonDeg, 360.0L);
  if (c.sglDeg) {
    EXPECT_LE(LongitudeGapDeg(sg.lonDeg, *c.sglDeg), kToleranceDeg) << static_cast<double>(sg.lonDeg);
  }
  EXPECT_NEAR(static_cast<double>(sg.latDeg), static_cast<double>(c.sgbDeg), kToleranceDeg);
}

INSTANTIATE_TEST_SUITE_P(
    Astropy, ExactSupergalacticTest,
    ::testing::Values(
        AstropyCase{"M87", 187.70593L, 12.391123L, 102.88057014243984L, -2.3479232414567077L},
        AstropyCase{"M31", 10.684708L, 41.26875L, 336.1929687356429L, 12.552116630145438L},
        AstropyCase{"EquatorialOrigin", 0.0L, 0.0L, 292.6587272801572L, 13.230847422105827L},
        AstropyCase{"NorthCelestialPole", 0.0L, 90.0L, 26.45033151050766L, 15.708936784943289L},
        AstropyCase{"SouthCelestialPole", 0.0L, -90.0L, 206.45033151050768L, -15.70893678494332L},
        AstropyCase{"NorthGalacticPole", 192.85948L, 27.12825L, 90.0000008811825L, 6.3199986656844285L},
        AstropyCase{"HighDeclination", 150.0L, 60.0L, 47.72985255872903L, -5.646484025813513L},
        AstropyCase{"NorthSupergalacticPole", 283.75409254055364L, 15.708936784943297L, std::nullopt, 90.0L},
        AstropyCase{"SouthSupergalacticPole", 103.75409254055364L, -15.708936784943289L, std::nullopt, -90.0L},
        AstropyCase{"ZeroPoint", 42.31012542148961L, 59.52834812603803L, 0.0L, 0.0L},
        AstropyCase{"JustBeforeTheZeroOfLongitude", 23.019299071666456L, 63.610631697884145L, 359.999L, 10.0L}),
    [](const ::testing::TestParamInfo<AstropyCase>& info) { return info.param.name; });

// Each step on its own lands the points that define its frame where the definition says.
struct DefinitionCase {
  std::string name;
  friend void PrintTo(const DefinitionCase& c, std::ostream* os) { *os << c.name; }
  SkyDirection (*step)(long double, long double);
  long double lonInDeg;
  long double latInDeg;
  std::optional<long double> lonOutDeg;
  long double latOutDeg;
};

class FrameDefinitionTest : public ::testing::TestWithParam<DefinitionCase> {};

TEST_P(FrameDefinitionTest, PutsTheDefiningPointsInPlace) {
  const DefinitionCase& c = GetParam();
  const SkyDirection out = c.step(c.lonInDeg, c.latInDeg);
  if (c.lonOutDeg) {
    EXPECT_LE(LongitudeGapDeg(out.lonDeg, *c.lonOutDeg), 1e-12) << static_cast<double>(out.lonDeg);
  }
  EXPECT_NEAR(static_cast<double>(out.latDeg), static_cast<double>(c.latOutDeg), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Iau, FrameDefinitionTest,
    ::testing::Values(
        DefinitionCase{"GalacticNorthPole", &EquatorialToGalactic, 192.8594812065348L, 27.12825118085622L,
                       std::nullopt, 90.0L},
        DefinitionCase{"CelestialNorthPoleLongitude", &EquatorialToGalactic, 0.0L, 90.0L, 122.9319185680026L,
                       27.12825118085622L},
        DefinitionCase{"SupergalacticNorthPole", &GalacticToSupergalactic, 47.37L, 6.32L, std::nullopt, 90.0L},
        DefinitionCase{"SupergalacticZero", &GalacticToSupergalactic, 137.37L, 0.0L, 0.0L, 0.0L}),
    [](const ::testing::TestParamInfo<DefinitionCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kaldo::CoordTransformations
