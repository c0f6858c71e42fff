#include "zoom_rule.h"

#include <algorithm>
#include <cmath>

namespace kaldo::ui {

namespace {
constexpr double kDesignWidth = 1150.0;
constexpr double kDesignHeight = 800.0;
}  // namespace

float LayoutScaleFor(const WindowMetrics& window) {
  if (window.maximized && window.outerWidth > window.outerHeight)
    return static_cast<float>(window.clientHeight / kDesignHeight);
  return static_cast<float>(window.outerWidth / kDesignWidth);
}

ClientSize MinimumClientSize(int frameWidth, double devicePixelRatio) {
  constexpr double kSmallestTextUnits = 12.0;
  constexpr double kLegibleDevicePixels = 8.0;
  // Fonts take whole pixel sizes in units, so the smallest one is rounded up to a whole size first.
  const double smallestText = std::ceil(kLegibleDevicePixels / std::max(devicePixelRatio, 0.01));
  const double zoom = std::min(1.0, smallestText / kSmallestTextUnits);
  const int width = static_cast<int>(std::ceil(kDesignWidth * zoom));
  const double outerZoom = (width + frameWidth) / kDesignWidth;
  return {width, static_cast<int>(std::ceil(kDesignHeight * outerZoom))};
}

}  // namespace kaldo::ui
