// What the pictures are drawn from: the type code must show in the model of each galaxy
// (arms opening along the stages, bars, rings, dust lanes, clumps), whatever its random draws.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tools/galaxy_model.h"

namespace kaldo::sample {
namespace {

// Builds a model from a type code, an axis ratio and a seed, then checks its numbers against the
// features the code names. Each call starts a new generator from the given seed, so models of
// different codes can be compared under the same seed. One test compares stages with one another;
// the other runs a table of codes, each with its own predicate, through every seed and also checks
// that the light adds up. The position angle is the same throughout, so no check here covers it.
GalaxyModel ModelOf(const std::string& typeCode, double axisRatio, std::uint64_t seed) {
  SampleGalaxy g;
  g.typeCode = typeCode;
  g.axisRatio = axisRatio;
  g.positionAngleDeg = 30;
  SampleRng rng(seed);
  return MakeGalaxyModel(rng, g, MorphologyOf(typeCode));
}

// Both loops run from 1 up to and including this value, so each expectation is tried on 25 seeds.
constexpr int kSeeds = 25;

TEST(GalaxyModel, SpiralArmsOpenAlongTheStages) {
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Reset for each seed. Starting from zero also makes the first code prove that its pitch is
    // positive.
    double previous = 0;
    // The order matters: each pitch must be strictly larger than the one before. The codes are two
    // stages apart, so nothing is claimed about direct neighbours such as 3 and 4.
    for (const char* code : {".SAS1..", ".SAS3..", ".SAS5..", ".SAS7..", ".SAS9.."}) {
      const GalaxyModel md = ModelOf(code, 0.9, seed);
      EXPECT_GT(md.pitchRad, previous) << code;
      EXPECT_GT(md.arms, 1) << code;
      previous = md.pitchRad;
    }
    // Early types carry the bigger bulge.
    EXPECT_GT(ModelOf(".SAS1..", 0.9, seed).bulgeFrac, ModelOf(".SAS6..", 0.9, seed).bulgeFrac);
  }
}

struct ModelCase {
  const char* name;
  const char* typeCode;
  double axisRatio;
  // Joins all conditions of the case into one answer, so a failure reports the code and the seed
  // but not which condition broke.
  std::function<bool(const GalaxyModel&)> holds;
};

// Names the case in test listings and failure messages.
void PrintTo(const ModelCase& c, std::ostream* out) { *out << c.name; }

class GalaxyModelOfType : public ::testing::TestWithParam<ModelCase> {};

TEST_P(GalaxyModelOfType, ShowsWhatTheCodeSays) {
  const ModelCase& c = GetParam();
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    const GalaxyModel md = ModelOf(c.typeCode, c.axisRatio, seed);
    EXPECT_TRUE(c.holds(md)) << c.typeCode << ", seed " << seed;
    // A new component that carries light must be added to this sum, or the models that use it fall
    // short of 1.
    const double total = md.bulgeFrac + md.discFrac + md.barFrac + md.innerRingFrac + md.outerRingFrac + md.knotFrac;
    EXPECT_NEAR(total, 1.0, 1e-9) << "the components share out all of the light";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, GalaxyModelOfType,
    ::testing::Values(
        ModelCase{"Elliptical", ".E.....", 0.6,
                  [](const GalaxyModel& m) { return m.bulgeFrac == 1.0 && m.bulgeN == 4 && m.bulgeQ == 0.6 && m.arms == 0; }},
        ModelCase{"DwarfElliptical", "dE.....", 0.8, [](const GalaxyModel& m) { return m.bulgeN == 1 && m.arms == 0; }},
        ModelCase{"Lenticular", ".LA....", 0.5,
                  [](const GalaxyModel& m) { return m.bulgeFrac > 0.2 && m.discFrac > 0.3 && m.armContrast == 0; }},
        ModelCase{"LenticularAsClassS", ".SA0-..", 0.5, [](const GalaxyModel& m) { return m.armContrast == 0; }},
        ModelCase{"Unbarred", ".SAS4..", 0.7, [](const GalaxyModel& m) { return m.barFrac == 0 && m.armContrast > 0.3; }},
        ModelCase{"Barred", ".SBS4..", 0.7,
                  [](const GalaxyModel& m) {
                    // The last comparison is exact: the arms must start at the very value of the
                    // bar length, not merely near it.
                    return m.barFrac >= 0.12 && m.barWidthPx < 0.31 * m.barLengthPx && m.armStartPx == m.barLengthPx;
                  }},
        ModelCase{"WeaklyBarred", ".SXS4..", 0.7,
                  [](const GalaxyModel& m) {
                    // These limits leave a gap to the strong bar above: less than 0.1 of the light
                    // against at least 0.12, and for a bar 100 px long, wider than 37 px against
                    // narrower than 31 px.
                    return m.barFrac > 0 && m.barFrac < 0.1 && m.barWidthPx > 0.37 * m.barLengthPx;
                  }},
        ModelCase{"InnerRing", ".SBR3..", 0.7,
                  [](const GalaxyModel& m) { return m.innerRingFrac > 0.07 && !m.innerRingPseudo; }},
        ModelCase{"InnerPseudoRing", ".SAT3..", 0.7,
                  [](const GalaxyModel& m) { return m.innerRingFrac > 0 && m.innerRingPseudo; }},
        ModelCase{"NoInnerRing", ".SAS3..", 0.7,
                  [](const GalaxyModel& m) { return m.innerRingFrac == 0 && m.outerRingFrac == 0; }},
        ModelCase{"OuterRing", "RSAS3..", 0.7,
                  [](const GalaxyModel& m) {
                    // With arms starting at 20 px, the outer ring must lie beyond 40 px.
                    return m.outerRingFrac > 0 && !m.outerRingPseudo && m.outerRingRadiusPx > 2 * m.armStartPx;
                  }},
        ModelCase{"OuterPseudoRing", "PLA....", 0.7,
                  [](const GalaxyModel& m) { return m.outerRingFrac > 0 && m.outerRingPseudo && m.arms > 0; }},
        ModelCase{"EdgeOnSpiralHasADustLane", ".SAS3/.", 0.14, [](const GalaxyModel& m) { return m.dust > 0.5; }},
        ModelCase{"InclinedSpiralHasNone", ".SAS3..", 0.5, [](const GalaxyModel& m) { return m.dust == 0; }},
        ModelCase{"Irregular", ".IB.9..", 0.6,
                  [](const GalaxyModel& m) { return m.knots >= 10 && m.knotFrac > 0.15 && m.bulgeFrac < 0.05; }},
        ModelCase{"RingGalaxy", ".R.....", 0.6, [](const GalaxyModel& m) { return m.innerRingFrac >= 0.5; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kaldo::sample
