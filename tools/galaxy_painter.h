// Draws the two pictures of a sample galaxy from its type code and shape: the faint, linear
// "original" and the stretched "enhanced" version of the same light.
#pragma once

#include <QImage>

#include "tools/sample_galaxy.h"

namespace kaldo::sample {

inline constexpr int kPictureSide = 255;

struct GalaxyPictures {
  QImage original;
  QImage enhanced;
};

// Both pictures, kPictureSide pixels square, RGB. The same galaxy gives the same pixels.
GalaxyPictures PaintGalaxy(const SampleGalaxy& galaxy);

}  // namespace kaldo::sample
