// What a type code means for drawing a galaxy: its broad kind, its stage along the spiral
// sequence, and how strong its bar and rings are.
#pragma once

#include <string_view>

namespace kaldo::sample {

enum class MorphKind { Elliptical, Lenticular, Spiral, Irregular, RingGalaxy };

struct Morphology {
  MorphKind kind = MorphKind::Spiral;
  bool dwarf = false;       // "d" before the class
  bool compact = false;     // "C" before the class
  int stage = 4;            // 0 (0/a) .. 9 (m) for spirals; 10 for irregulars, -2 lenticulars, -5 ellipticals
  double barStrength = 0;   // 1 for family B, weaker for AB, 0 otherwise
  double innerRing = 0;     // 1 for a closed inner ring (r), 0.5 for a pseudo-ring (rs)
  double outerRing = 0;     // 1 for a closed outer ring (R), 0.5 for a pseudo-ring (R')
  bool spindle = false;     // "sp" qualifier: seen edge-on
};

// Reads the seven-character type code; characters it does not know leave the defaults.
Morphology MorphologyOf(std::string_view typeCode);

}  // namespace kaldo::sample
