// Placing the catalogue on the map (galaxies without a position left out) and picking the galaxy
// under the pointer.
#include "astro/projected_galaxies.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/field_text.h"

namespace kaldo {
namespace {

struct NearestCase {
  std::string name;
  friend void PrintTo(const NearestCase& c, std::ostream* os) { *os << c.name; }
  std::vector<ProjectedGalaxy> points;
  MapPoint query;
  long double radius;
  // Empty when no galaxy lies within the radius.
  std::optional<std::int32_t> expected;
};

class NearestGalaxyTest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestGalaxyTest, PicksTheNearestWithinTheRadius) {
  const NearestCase& c = GetParam();
  EXPECT_EQ(NearestGalaxy(c.points, c.query, c.radius), c.expected);
}

// The radius is inclusive: the 3-4-5 triangle gives a distance of exactly 5. In the nearer-of-two
// case the distances from 0.3 are 0.3, 0.2 and 0.7, so 9 wins from the middle of the list. In the
// tie all three are 1 away and 3 wins, again from the middle, which rules out simply keeping the
// first or the last. 0.25 is exact in binary, so the zero-radius case has a distance of exactly
// zero.
INSTANTIATE_TEST_SUITE_P(
    Table, NearestGalaxyTest,
    ::testing::Values(
        NearestCase{"NoPoints", {}, {0.0L, 0.0L}, 1.0L, std::nullopt},
        NearestCase{"OneWithin", {{7, {1.0L, 1.0L}}}, {1.5L, 1.0L}, 1.0L, 7},
        NearestCase{"OneBeyond", {{7, {1.0L, 1.0L}}}, {1.0L, 2.5L}, 1.0L, std::nullopt},
        NearestCase{"OnTheRadius", {{7, {0.0L, 0.0L}}}, {3.0L, 4.0L}, 5.0L, 7},
        NearestCase{"NearerOfTwoWhicheverComesFirst",
                    {{2, {0.0L, 0.0L}}, {9, {0.5L, 0.0L}}, {4, {-0.4L, 0.0L}}},
                    {0.3L, 0.0L},
                    1.0L,
                    9},
        NearestCase{"EquallyNearTakesTheLowerNumber",
                    {{12, {1.0L, 0.0L}}, {3, {-1.0L, 0.0L}}, {8, {0.0L, 1.0L}}},
                    {0.0L, 0.0L},
                    2.0L,
                    3},
        NearestCase{"ZeroRadiusOnlyOnThePoint", {{5, {0.25L, 0.25L}}}, {0.25L, 0.25L}, 0.0L, 5}),
    [](const ::testing::TestParamInfo<NearestCase>& info) { return info.param.name; });

TEST(ProjectCatalogueTest, PlacesEveryGalaxyWithAPositionInTheChosenFrame) {
  auto cat = std::make_unique<Catalogue>();
  cat->RA_ar[1] = FieldText(u"187.705930");
  cat->DEC_ar[1] = FieldText(u" 12.391123");
  // One unreadable coordinate is enough to leave a galaxy out, even though its declination is
  // valid.
  cat->RA_ar[3] = FieldText(u"bad");
  cat->DEC_ar[3] = FieldText(u" 12.0");
  // Galaxies are numbered from 1, so this is the last entry. A loop that stopped one short would
  // lose it.
  cat->RA_ar[kCatalogueSize] = FieldText(u"  0.000000");
  cat->DEC_ar[kCatalogueSize] = FieldText(u"-90.000000");
  const HammerAitoff projection(90.0L);

  const std::vector<ProjectedGalaxy> points = ProjectCatalogue(*cat, SkyFrame::Galactic, projection);

  ASSERT_EQ(points.size(), 2U);
  EXPECT_EQ(points[0].galaxy, 1);
  EXPECT_EQ(points[1].galaxy, kCatalogueSize);
  // The expected place uses the same frame change and projection, so this checks that the two are
  // combined in the right order and frame. Their numbers are checked in their own tests.
  const MapPoint m87 = projection.Forward(FromEquatorial(187.70593L, 12.391123L, SkyFrame::Galactic));
  EXPECT_NEAR(static_cast<double>(points[0].at.x), static_cast<double>(m87.x), 1e-15);
  EXPECT_NEAR(static_cast<double>(points[0].at.y), static_cast<double>(m87.y), 1e-15);
  EXPECT_EQ(NearestGalaxy(points, m87, 0.01L), 1);
}

}  // namespace
}  // namespace kaldo
