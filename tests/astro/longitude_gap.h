// The distance between two longitudes around the circle, shared by the tests that compare
// directions on the sky.
#pragma once

#include <algorithm>
#include <cmath>

namespace kaldo::testing {

// 359.99999 and 0.00001 are 0.00002 apart.
inline double LongitudeGapDeg(long double a, long double b) {
  const double gap = std::fmod(std::fabs(static_cast<double>(a - b)), 360.0);
  return std::min(gap, 360.0 - gap);
}

}  // namespace kaldo::testing
