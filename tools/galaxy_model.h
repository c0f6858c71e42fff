// The numbers that shape one galaxy's picture (sizes, profiles, bar, arms, rings, dust,
// colours), drawn from its type code and shape with the galaxy's own random stream.
#pragma once

#include "tools/morphology.h"
#include "tools/picture_light.h"
#include "tools/sample_galaxy.h"
#include "tools/sample_rng.h"

namespace kaldo::sample {

// Everything that shapes one galaxy's light, in pixels and radians. Radii in the disc plane
// are measured after undoing the inclination.
struct GalaxyModel {
  MorphKind kind = MorphKind::Spiral;
  double sizePx = 80;  // radius the visible light reaches
  double axisRatio = 1;         // apparent, of the disc
  double positionAngleRad = 0;  // of the major axis, north through east

  double discScalePx = 20;  // exponential scale length
  double discFrac = 0;  // each ...Frac is that component's share of the galaxy's light

  double bulgeRePx = 8;  // effective radius of the Sersic bulge (or of the whole elliptical)
  int bulgeN = 4;      // Sersic index: 1, 2 or 4
  double bulgeQ = 1;
  double bulgeFrac = 0;
  double nucleusFrac = 0;  // a point-like nucleus (dwarf ellipticals)

  double barAngleRad = 0;  // in the disc plane, from the major axis
  double barLengthPx = 0;  // half-length
  double barWidthPx = 0;   // half-width
  double barFrac = 0;

  int arms = 0;
  double pitchRad = 0.3;    // angle between an arm and a circle
  int armSharpness = 2;     // exponent of the arm profile: higher is narrower
  double armContrast = 0;   // 0 none .. 1 nothing between the arms
  double armStartPx = 10;   // radius where the arms leave the bar or bulge
  int winding = 1;          // +1 or -1
  double patchiness = 0;    // flocculent texture of the disc

  double innerRingRadiusPx = 0, innerRingWidthPx = 1, innerRingFrac = 0;
  bool innerRingPseudo = false;
  double outerRingRadiusPx = 0, outerRingWidthPx = 1, outerRingFrac = 0;
  bool outerRingPseudo = false;

  double dust = 0;  // depth of the dust lane of an edge-on disc

  int knots = 0;  // star-forming regions strung along the arms (or clumps of an irregular)
  double knotFrac = 0;

  Rgb bulgeColour = kOldStars;
  Rgb discColour = kDiscStars;
};

// Everything in pixels of the picture; `rng` is the galaxy's picture stream.
GalaxyModel MakeGalaxyModel(SampleRng& rng, const SampleGalaxy& galaxy, const Morphology& morphology);

}  // namespace kaldo::sample
