/*
 * Turns a galaxy's shape and decoded type into the numbers the painter renders from. Ellipticals
 * are finished inside the switch; the other kinds go on through bar, arm start, rings and dust,
 * each step using lengths set before it, and the disc takes the light left over. The painter goes
 * on drawing from the same random stream, so adding, removing or reordering a draw here also
 * changes the noise, knots and stars of the picture.
 */
#include "tools/galaxy_model.h"

#include <algorithm>
#include <cmath>

namespace kaldo::sample {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

double BulgeFraction(int stage) {
  static constexpr double kByStage[] = {0.42, 0.34, 0.27, 0.2, 0.14, 0.09, 0.05, 0.03, 0.015, 0.0};
  return kByStage[std::clamp(stage, 0, 9)];
}

}  // namespace

GalaxyModel MakeGalaxyModel(SampleRng& rng, const SampleGalaxy& galaxy, const Morphology& m) {
  GalaxyModel md;
  md.kind = m.kind;
  // The floor bounds the painter's division by this ratio: 0.08 stretches the minor axis 12.5
  // times at most.
  md.axisRatio = std::clamp(galaxy.axisRatio, 0.08, 1.0);
  md.positionAngleRad = galaxy.positionAngleDeg * kDeg;
  md.sizePx = m.dwarf ? rng.Uniform(45, 75) : m.compact ? rng.Uniform(22, 36) : rng.Uniform(70, 108);
  md.discScalePx = md.sizePx / 4.0;
  md.winding = rng.Chance(0.5) ? 1 : -1;
  md.barAngleRad = rng.Uniform(0.0, kPi);

  switch (m.kind) {
    case MorphKind::Elliptical:
      md.bulgeFrac = 1.0;
      md.bulgeQ = md.axisRatio;
      if (m.dwarf) {
        md.bulgeN = 1;
        md.bulgeRePx = md.sizePx / 2.6;
        md.nucleusFrac = rng.Chance(0.5) ? rng.Uniform(0.01, 0.04) : 0.0;
      } else {
        md.bulgeN = 4;
        md.bulgeRePx = md.sizePx / rng.Uniform(2.6, 3.4);
      }
      md.bulgeColour = Mix(kOldStars, Hue(1.0, 0.88, 0.72), rng.Uniform());
      // The disc, bar and ring shares stay 0 here, which makes the painter skip its disc work.
      return md;

    case MorphKind::Lenticular:
      md.bulgeN = 4;
      md.bulgeFrac = rng.Uniform(0.28, 0.42);
      md.bulgeRePx = md.discScalePx * rng.Uniform(0.35, 0.6);
      md.patchiness = 0.02;
      md.discColour = Mix(kOldStars, kDiscStars, 0.5);
      break;

    case MorphKind::Spiral:
      md.bulgeN = m.stage <= 3 ? 4 : m.stage <= 6 ? 2 : 1;
      md.bulgeFrac = BulgeFraction(m.stage) * rng.Uniform(0.8, 1.2);
      md.bulgeRePx = md.discScalePx * (0.45 - 0.03 * m.stage) * rng.Uniform(0.8, 1.2);
      // Arms open up along the sequence: about 12 degrees at stage a, 22 at c, 27 at d.
      md.pitchRad = std::clamp(9.0 + 2.6 * m.stage + rng.Uniform(-2.0, 2.0), 7.0, 38.0) * kDeg;
      md.arms = m.stage <= 5 ? (rng.Chance(0.85) ? 2 : 3) : rng.Between(2, 4);
      // The painter's arm crests start at the bar's angle, so two arms leave from its two ends.
      if (m.barStrength > 0) md.arms = 2;
      md.armSharpness = m.stage <= 2 ? 2 : m.stage <= 5 ? rng.Between(3, 6) : rng.Between(2, 3);
      // The largest contrast is 0.78 * 1.1 = 0.858, so some disc light remains between the arms.
      static constexpr double kContrast[] = {0.18, 0.32, 0.55, 0.65, 0.72, 0.78, 0.72, 0.62, 0.5, 0.35};
      // Seen edge-on, the arms blur into the disc.
      md.armContrast = kContrast[std::clamp(m.stage, 0, 9)] * rng.Uniform(0.85, 1.1) *
                       std::clamp((md.axisRatio - 0.15) / 0.3, 0.15, 1.0);
      md.patchiness = 0.08 + 0.06 * m.stage;
      md.discColour = Mix(kDiscStars, kYoungStars, std::clamp(m.stage / 9.0, 0.0, 1.0) * 0.7);
      md.knots = m.stage >= 2 ? rng.Between(10, 20 + 6 * m.stage) : 0;
      md.knotFrac = m.stage >= 2 ? 0.01 * m.stage : 0.0;
      break;

    case MorphKind::Irregular:
      md.discScalePx = md.sizePx / 3.5;
      md.bulgeFrac = rng.Uniform(0.0, 0.04);
      md.bulgeN = 1;
      md.bulgeRePx = md.discScalePx * 0.4;
      md.patchiness = 0.9;
      md.discColour = Mix(kDiscStars, kYoungStars, 0.75);
      md.knots = rng.Between(12, 30);
      md.knotFrac = rng.Uniform(0.18, 0.28);
      break;

    case MorphKind::RingGalaxy:
      md.bulgeN = 2;
      md.bulgeFrac = rng.Uniform(0.1, 0.2);
      md.bulgeRePx = md.discScalePx * 0.3;
      md.innerRingRadiusPx = md.sizePx * rng.Uniform(0.55, 0.7);
      md.innerRingWidthPx = md.innerRingRadiusPx * 0.1;
      md.innerRingFrac = rng.Uniform(0.5, 0.6);
      md.patchiness = 0.5;
      md.discColour = Mix(kDiscStars, kYoungStars, 0.5);
      md.knots = rng.Between(8, 16);
      md.knotFrac = 0.1;
      break;
  }
  // A bulge is never flatter than its disc: at axis ratio 0.2 it gets 0.6 to 0.9, at 0.95 it keeps
  // 0.95.
  md.bulgeQ = std::max(md.axisRatio, rng.Uniform(0.6, 0.9));

  if (m.barStrength > 0) {
    md.barLengthPx = md.discScalePx * (m.barStrength >= 1 ? rng.Uniform(1.0, 1.6) : rng.Uniform(0.7, 1.1));
    md.barWidthPx = md.barLengthPx * (m.barStrength >= 1 ? rng.Uniform(0.22, 0.3) : rng.Uniform(0.38, 0.5));
    md.barFrac = m.barStrength * (m.kind == MorphKind::Irregular ? 0.12 : rng.Uniform(0.12, 0.2));
  }
  // Must follow the bar, whose length sets the start when there is one. It has to stay above zero,
  // because the painter divides by it and takes logarithms of radii relative to it.
  md.armStartPx = md.barLengthPx > 0 ? md.barLengthPx : std::max(md.bulgeRePx * 1.6, md.discScalePx * rng.Uniform(0.35, 0.6));

  // A ring galaxy already has its main ring from the switch, which this step would overwrite.
  if (m.innerRing > 0 && m.kind != MorphKind::RingGalaxy && m.kind != MorphKind::Irregular) {
    md.innerRingRadiusPx = md.armStartPx * 1.05;
    md.innerRingWidthPx = md.innerRingRadiusPx * (m.innerRing >= 1 ? 0.09 : 0.14);
    md.innerRingPseudo = m.innerRing < 1;
    md.innerRingFrac = m.innerRing >= 1 ? rng.Uniform(0.08, 0.12) : 0.06;
  }
  if (m.outerRing > 0 && m.kind != MorphKind::Irregular) {
    md.outerRingRadiusPx = std::max(md.armStartPx, md.discScalePx) * rng.Uniform(2.1, 2.5);
    md.outerRingWidthPx = md.outerRingRadiusPx * 0.08;
    md.outerRingPseudo = m.outerRing < 1;
    md.outerRingFrac = m.outerRing >= 1 ? rng.Uniform(0.05, 0.08) : 0.05;
  }
  // Pseudo-rings are made of arm segments, so they need the arm pattern even without arms.
  if (md.arms == 0 && (md.innerRingPseudo || md.outerRingPseudo)) {
    // The arm contrast stays 0, so this pattern shapes only the pseudo-rings and leaves the disc
    // smooth.
    md.arms = 2;
    md.pitchRad = 12 * kDeg;
    md.armSharpness = 2;
  }
  // The stretch of the enhanced picture flattens contrast, so a lane must be deep to show.
  if (m.kind == MorphKind::Spiral && md.axisRatio < 0.35) md.dust = rng.Uniform(0.85, 0.95);

  // Comes last because it needs all the other shares. A bulge of 0.2 and knots of 0.03 leave 0.77;
  // a ring galaxy with a strong bar can pass 1 in total, and its disc then gets 0.
  md.discFrac = std::max(0.0, 1.0 - md.bulgeFrac - md.barFrac - md.innerRingFrac - md.outerRingFrac - md.knotFrac);
  return md;
}

}  // namespace kaldo::sample
