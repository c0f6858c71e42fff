#include "zoom_rule.h"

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

}  // namespace kaldo::ui
