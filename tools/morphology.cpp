/*
 * Turns a type code into drawing parameters by looking at one character position at a time. Each
 * switch overwrites a default of Morphology only for a character it knows, so a short or odd code
 * still gives a usable result.
 */
#include "tools/morphology.h"

namespace kaldo::sample {

Morphology MorphologyOf(std::string_view code) {
  Morphology m;
  // Positions count from 1; past the end of a short code they read as '.', which selects the
  // defaults.
  auto at = [&](std::size_t pos) { return pos <= code.size() ? code[pos - 1] : '.'; };

  switch (at(1)) {
    case 'd': m.dwarf = true; break;
    case 'C': m.compact = true; break;
    case 'R': m.outerRing = 1.0; break;
    case 'P': m.outerRing = 0.5; break;
    default: break;
  }
  switch (at(3)) {
    case 'B': m.barStrength = 1.0; break;
    case 'X': m.barStrength = 0.45; break;
    default: break;
  }
  switch (at(4)) {
    case 'R': m.innerRing = 1.0; break;
    case 'T': m.innerRing = 0.5; break;
    default: break;
  }
  m.spindle = at(6) == '/' || at(7) == '/';

  const char stage = at(5);
  switch (at(2)) {
    case 'E':
      m.kind = MorphKind::Elliptical;
      m.stage = -5;
      break;
    case 'L':
      m.kind = MorphKind::Lenticular;
      m.stage = -2;
      break;
    case 'I':
      m.kind = MorphKind::Irregular;
      m.stage = 10;
      break;
    case 'R':
      m.kind = MorphKind::RingGalaxy;
      m.stage = 3;
      break;
    default:
      // Variety "0" is the old way of writing a lenticular as class S.
      if (at(4) == '0') {
        m.kind = MorphKind::Lenticular;
        m.stage = -2;
      } else {
        m.kind = MorphKind::Spiral;
        if (stage >= '0' && stage <= '9') m.stage = stage - '0';
        else if (stage == '+') m.stage = 9;
        else m.stage = 4;
      }
      break;
  }
  return m;
}

}  // namespace kaldo::sample
