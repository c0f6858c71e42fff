// The galaxy nearest a point of the sky, checked against a brute-force search by the haversine
// formula where coordinates are at their most awkward: about the poles and across RA 0/360.
#include "astro/sky_positions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "catalogue/field_text.h"

namespace kaldo {
namespace {

constexpr long double kRadPerDeg = 3.14159265358979323846264338327950288L / 180.0L;

struct Position {
  long double ra;
  long double dec;
};

// `value` to six decimals, as the data files give positions.
std::string SixDecimals(long double value) {
  char text[32];
  // The L in the format is needed for a long double argument. The longest texts here, such as
  // -90.000000, take ten characters and fit the buffer easily.
  std::snprintf(text, sizeof text, "%.6Lf", value);
  return text;
}

// Widening character by character is enough because the text holds only ASCII digits, a sign and a
// point.
FieldText Field(const std::string& text) { return FieldText(std::u16string(text.begin(), text.end())); }

// The right ascension difference needs no wrapping, because a full turn only flips the sign of
// sinRa, and it is squared: 359.9 and 0.1 degrees give the same result. The fmin keeps rounding
// from pushing the argument of asin above 1 for nearly opposite points, which would give NaN.
long double Haversine(const Position& a, const Position& b) {
  const long double dDec = (b.dec - a.dec) * kRadPerDeg;
  const long double dRa = (b.ra - a.ra) * kRadPerDeg;
  const long double sinDec = std::sin(dDec / 2);
  const long double sinRa = std::sin(dRa / 2);
  const long double h = sinDec * sinDec + std::cos(a.dec * kRadPerDeg) * std::cos(b.dec * kRadPerDeg) * sinRa * sinRa;
  return 2 * std::asin(std::sqrt(std::fmin(1.0L, h))) / kRadPerDeg;
}

// A third of the galaxies within two degrees of each pole, the rest straddling RA 0/360 on the
// equator; the positions as the fields hold them, to six decimals.
class SkyPositionsTest : public ::testing::Test {
 protected:
  SkyPositionsTest() {
    // A fixed seed repeats the same sky on each run, so a failure can be reproduced.
    std::mt19937 random(27);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (std::int32_t n = 1; n <= kCatalogueSize; ++n) {
      Position p{};
      switch (n % 3) {
        case 0:
          p = {360.0L * unit(random), 88.0L + 2.0L * unit(random)};
          break;
        case 1:
          p = {360.0L * unit(random), -88.0L - 2.0L * unit(random)};
          break;
        default:
          // The range 359 to 361 is folded at the full circle, so 360.5 is stored as 0.5 and
          // neighbours on the sky get right ascensions at opposite ends of the scale.
          p = {std::fmod(359.0L + 2.0L * unit(random), 360.0L), -1.0L + 2.0L * unit(random)};
          break;
      }
      const std::string ra = SixDecimals(p.ra);
      const std::string dec = SixDecimals(p.dec);
      cat_->RA_ar[n] = Field(ra);
      cat_->DEC_ar[n] = Field(dec);
      // The rounded texts are read back instead of keeping p. Rounding moves a position by up to
      // half a millionth of a degree, enough to change which galaxy is nearest or whether one
      // falls within the radius.
      positions_[static_cast<std::size_t>(n)] = {std::stold(ra), std::stold(dec)};
    }
  }

  std::optional<std::int32_t> BruteForce(const Position& query, long double radius) const {
    std::optional<std::int32_t> nearest;
    long double best = radius;
    for (std::int32_t n = 1; n <= kCatalogueSize; ++n) {
      const long double d = Haversine(query, positions_[static_cast<std::size_t>(n)]);
      // The equality accepts a galaxy exactly on the radius, but only while none has been found.
      // After that a galaxy must be strictly nearer, so with numbers visited in ascending order a
      // tie stays with the lowest.
      if (d < best || (d == best && !nearest)) {
        nearest = n;
        best = d;
      }
    }
    return nearest;
  }

  std::unique_ptr<Catalogue> cat_ = std::make_unique<Catalogue>();
  // One extra element lets the galaxy number serve as the index; element 0 is not used.
  std::vector<Position> positions_ = std::vector<Position>(kCatalogueSize + 1);
};

TEST_F(SkyPositionsTest, AgreesWithABruteForceSearchAboutThePolesAndAcrossRaZero) {
  const SkyPositions sky(*cat_);
  std::mt19937 random(4458);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  // The fixed queries include both poles and right ascensions outside 0 to 360, such as -0.3 and
  // 720.1, which must be treated as the same directions as 359.7 and 0.1.
  std::vector<Position> queries{{0.0L, 90.0L}, {123.0L, -90.0L}, {0.0L, 0.0L}, {360.0L, 0.0L}, {-0.3L, 0.2L},
                                {359.95L, 0.5L}, {360.4L, -0.5L}, {720.1L, 0.0L}};
  for (int k = 0; k < 60; ++k) {
    // Queries reach half a degree beyond the caps and the equatorial band that hold the galaxies,
    // so some fall where there is nothing near. Even k goes to the north, odd k to the south.
    queries.push_back({360.0L * unit(random), (k % 2 == 0 ? 1 : -1) * (87.5L + 2.5L * unit(random))});
    queries.push_back({359.0L + 2.0L * unit(random), -1.5L + 3.0L * unit(random)});
  }
  int found = 0;
  for (const Position& q : queries)
    for (const long double radius : {kPointAtRadiusDeg, 0.05L}) {
      const std::optional<std::int32_t> nearest = sky.NearestGalaxy(q.ra, q.dec, radius);
      EXPECT_EQ(nearest, BruteForce(q, radius)) << "at " << static_cast<double>(q.ra) << " "
                                                << static_cast<double>(q.dec) << " within " << static_cast<double>(radius);
      found += nearest ? 1 : 0;
    }
  // Both outcomes occur, so that the comparison says something about each.
  EXPECT_GT(found, 30);
  // Each query is tried with two radii, so staying below twice their number means at least one
  // search found nothing.
  EXPECT_LT(found, static_cast<int>(2 * queries.size()));
}

TEST_F(SkyPositionsTest, FindsAGalaxyAtItsOwnPositionAndNothingForPositionsThatAreNone) {
  // The field is spoiled before the search object is built, while positions_[7] keeps the old
  // place so that it can still be queried below.
  cat_->RA_ar[7] = FieldText(u"bad");
  const SkyPositions sky(*cat_);
  const Position& eight = positions_[8];
  EXPECT_EQ(sky.NearestGalaxy(eight.ra, eight.dec, 0.0L), 8);
  // A turn added to the right ascension may leave a rounding error, hence the tiny radius where
  // the line above can use zero.
  EXPECT_EQ(sky.NearestGalaxy(eight.ra + 360.0L, eight.dec, 1e-9L), 8);
  const Position& seven = positions_[7];
  EXPECT_NE(sky.NearestGalaxy(seven.ra, seven.dec, 1e-9L), 7) << "a galaxy without a position";
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double inf = std::numeric_limits<long double>::infinity();
  // A radius of 180 degrees covers the whole sphere, so an empty answer can only mean that the
  // query itself was refused. Infinite right ascension is refused even close to the pole.
  for (const Position& p : {Position{nan, 0.0L}, Position{0.0L, nan}, Position{inf, 89.0L}, Position{0.0L, 90.5L},
                            Position{0.0L, -91.0L}})
    EXPECT_EQ(sky.NearestGalaxy(p.ra, p.dec, 180.0L), std::nullopt) << static_cast<double>(p.ra) << " " << static_cast<double>(p.dec);
  // A negative or NaN radius finds nothing, even exactly on a galaxy.
  EXPECT_EQ(sky.NearestGalaxy(eight.ra, eight.dec, -1.0L), std::nullopt);
  EXPECT_EQ(sky.NearestGalaxy(eight.ra, eight.dec, nan), std::nullopt);
}

TEST(SkyPositionsTies, EquallyNearTakesTheLowerNumber) {
  auto cat = std::make_unique<Catalogue>();
  cat->RA_ar[9] = FieldText(u"10.0");
  cat->DEC_ar[9] = FieldText(u"0.0");
  cat->RA_ar[4] = FieldText(u"10.0");
  cat->DEC_ar[4] = FieldText(u"0.0");
  // Both galaxies are 0.1 degrees from the query, so the test relies on kPointAtRadiusDeg being at
  // least that large.
  EXPECT_EQ(SkyPositions(*cat).NearestGalaxy(10.1L, 0.0L, kPointAtRadiusDeg), 4);
}

}  // namespace
}  // namespace kaldo
