// Expected values are the documented examples of the coordinate conversion; the supergalactic
// positions are given there to four decimals.
#include "astro/coord_transformations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace kaldo::CoordTransformations {
namespace {

// Checks the conversion from equatorial to supergalactic degrees together with the helpers it
// rests on. The first half takes the helpers alone: quadrant choice, arc sine at and near the ends
// of its domain, and trigonometry in degrees. The second half runs EquSupraGal on known positions,
// on both supergalactic poles and on a grid over the whole sky. Results come back through
// reference parameters, which the tests set beforehand, mostly to values that would fail if left
// untouched.
struct DirectionCase {
  std::string name;
  // GoogleTest finds this by argument-dependent lookup and prints the case name on failure instead
  // of the raw bytes of the struct.
  friend void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }
  long double y;
  long double x;
  long double expectedDeg;
};

class RemoveAmbiguityTest : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(RemoveAmbiguityTest, GivesTheDirectionAngleInItsQuadrant) {
  const DirectionCase& c = GetParam();
  long double inverseTan = -1.0L;
  detail::RemoveAmbiguity(c.y, c.x, inverseTan);
  EXPECT_NEAR(static_cast<double>(inverseTan), static_cast<double>(c.expectedDeg), 1e-12);
}

// The arc tangent of y/x cannot tell opposite quadrants apart: 1/1 and -1/-1 both give 45, and the
// signs must turn the second into 45 + 180 = 225. The axis rows cover a zero x, where y/x has no
// finite value, and the origin is fixed at 90. A y of -0.0 has to give 0, not 360.
INSTANTIATE_TEST_SUITE_P(
    Directions, RemoveAmbiguityTest,
    ::testing::Values(DirectionCase{"FirstQuadrant", 1, 1, 45}, DirectionCase{"SecondQuadrant", 1, -1, 135},
                      DirectionCase{"ThirdQuadrant", -1, -1, 225}, DirectionCase{"FourthQuadrant", -1, 1, 315},
                      DirectionCase{"PositiveXAxis", 0, 1, 0}, DirectionCase{"NegativeXAxis", 0, -1, 180},
                      DirectionCase{"PositiveYAxis", 1, 0, 90}, DirectionCase{"NegativeYAxis", -1, 0, 270},
                      DirectionCase{"Origin", 0, 0, 90}, DirectionCase{"NegativeZeroYCountsAsNonNegative", -0.0L, 1, 0},
                      DirectionCase{"SteepFirstQuadrant", 1, 1e-30L, 90}),
    [](const ::testing::TestParamInfo<DirectionCase>& info) { return info.param.name; });

TEST(RemoveAmbiguityRaise, AnAngleBelowTheRangeIsRaisedBy180AsOftenAsNeeded) {
  // The arc tangent of -1/1 is -45; the fourth-quadrant range 270..360 needs two raises.
  EXPECT_EQ(detail::ArcTangent(-1.0L), -45.0L);
  long double inverseTan = 0.0L;
  detail::RemoveAmbiguity(-1.0L, 1.0L, inverseTan);
  // -45 + 180 + 180 = 315, and each step is exact in binary, so no tolerance is needed.
  EXPECT_EQ(inverseTan, 315.0L);
}

TEST(ArcSine, PolesGiveNinetyDegreesInsteadOfNaN) {
  EXPECT_EQ(detail::ArcSine(1.0L), 90.0L);
  EXPECT_EQ(detail::ArcSine(-1.0L), -90.0L);
  // Rounding can push a computed sine one step past 1. The formula atan(x / sqrt(1 - x*x)) divides
  // by zero at 1 and takes the root of a negative number beyond it, so both cases must be caught
  // first.
  EXPECT_EQ(detail::ArcSine(std::nextafter(1.0L, 2.0L)), 90.0L);
  EXPECT_EQ(detail::ArcSine(std::nextafter(-1.0L, -2.0L)), -90.0L);
}

TEST(ArcSine, InsideTheDomainFollowsTheArcTangentFormula) {
  EXPECT_NEAR(static_cast<double>(detail::ArcSine(0.5L)), 30.0, 1e-15);
  EXPECT_EQ(detail::ArcSine(0.0L), 0.0L);
  const long double justBelowOne = std::nextafter(1.0L, 0.0L);
  EXPECT_TRUE(std::isfinite(detail::ArcSine(justBelowOne)));
  // Stays below 90 because the special case must not swallow valid arguments. With a 64-bit
  // mantissa the true angle is about 2e-8 degrees short of 90, which long double still resolves.
  EXPECT_LT(detail::ArcSine(justBelowOne), 90.0L);
}

TEST(Trigonometry, WorksInDegreesAtExtendedPrecision) {
  // Neighbouring doubles near 0.5 lie more than 1e-17 apart, so this tolerance demands exactly 0.5
  // after the cast; only a result computed more finely than double gets there reliably.
  EXPECT_NEAR(static_cast<double>(detail::Sine(30.0L)), 0.5, 1e-18);
  EXPECT_NEAR(static_cast<double>(detail::Cosine(60.0L)), 0.5, 1e-18);
  EXPECT_EQ(detail::ArcTangent(1.0L), 45.0L);
  // 1 degree in radians to the 64-bit mantissa, not to a double's 53 bits.
  EXPECT_EQ(kRadPerDeg, 0.0174532925199432957692369076848861271344L);
  EXPECT_NE(kRadPerDeg, static_cast<long double>(0.017453292519943295));
}

struct PositionCase {
  std::string name;
  friend void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }
  long double raDeg;
  long double decDeg;
  long double sglDeg;
  long double sgbDeg;
};

class EquSupraGalTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(EquSupraGalTest, MatchesTheDocumentedPositionToFourDecimals) {
  const PositionCase& c = GetParam();
  long double sgl = -1.0L;
  long double sgb = -1.0L;
  EquSupraGal(c.raDeg, c.decDeg, sgl, sgb);
  // 5e-5 is half a unit in the fourth decimal, the most that a correctly rounded reference can be
  // off.
  EXPECT_NEAR(static_cast<double>(sgl), static_cast<double>(c.sglDeg), 5e-5);
  EXPECT_NEAR(static_cast<double>(sgb), static_cast<double>(c.sgbDeg), 5e-5);
}

// For M31 the arc tangent step gives about 39.8332; 39.8332 - 63.23 = -23.3968, and adding 360
// gives 336.6032. M87 needs no wrap: 166.5877 - 63.23 = 103.3577.
INSTANTIATE_TEST_SUITE_P(
    Galaxies, EquSupraGalTest,
    ::testing::Values(PositionCase{"M87", 187.70593L, 12.391123L, 103.3577L, -1.8506L},
                      // InverseTan - 63.23 is negative here, so 360 is added.
                      PositionCase{"M31WrapsLongitude", 10.684708L, 41.26875L, 336.6032L, 12.0831L},
                      PositionCase{"Origin", 0.0L, 0.0L, 293.1571L, 12.7044L}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return info.param.name; });

// At a pole the sine of the latitude reaches 1 or -1, where rounding could yield NaN. Longitude
// has no meaning there, so it is only required to be finite.
TEST(EquSupraGalPole, TheSupergalacticPolesGiveFiniteLatitudes) {
  long double sgl = 0.0L;
  long double sgb = 0.0L;
  EquSupraGal(283.2L, 15.6167L, sgl, sgb);
  EXPECT_TRUE(std::isfinite(sgl));
  EXPECT_TRUE(std::isfinite(sgb));
  EXPECT_NEAR(static_cast<double>(sgb), 90.0, 1e-6);

  // The point opposite the first: 283.2 - 180 = 103.2, with the declination negated.
  EquSupraGal(103.2L, -15.6167L, sgl, sgb);
  EXPECT_TRUE(std::isfinite(sgl));
  EXPECT_TRUE(std::isfinite(sgb));
  EXPECT_NEAR(static_cast<double>(sgb), -90.0, 1e-6);
}

// Walks 73 right ascensions by 37 declinations, 2701 positions, with both celestial poles and both
// 0 and 360 included. The upper bound on longitude is inclusive, so exactly 360 is accepted.
TEST(EquSupraGalRange, EverySkyPositionLandsInTheSupergalacticRanges) {
  for (int ra = 0; ra <= 360; ra += 5) {
    for (int dec = -90; dec <= 90; dec += 5) {
      long double sgl = -1.0L;
      long double sgb = -1.0L;
      EquSupraGal(static_cast<long double>(ra), static_cast<long double>(dec), sgl, sgb);
      SCOPED_TRACE("RA " + std::to_string(ra) + ", Dec " + std::to_string(dec));
      EXPECT_GE(sgl, 0.0L);
      EXPECT_LE(sgl, 360.0L);
      EXPECT_GE(sgb, -90.0L);
      EXPECT_LE(sgb, 90.0L);
    }
  }
}

}  // namespace
}  // namespace kaldo::CoordTransformations
