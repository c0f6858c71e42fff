/*
 * The designed geometry and font size of each control are kept unchanged, and each zoom is
 * computed from them, so rounding errors do not build up. place records a control and applies the
 * current scale; setScale resizes the panel and applies the new scale to what was recorded.
 */
#include "zoom_panel.h"

#include <cmath>

#include "dark_theme.h"

namespace kaldo::ui {

ZoomPanel::ZoomPanel(QSize designSize, QWidget* parent) : QWidget(parent), designSize_(designSize) {
  setGeometry(QRect(QPoint(0, 0), designSize_));
  scaledStyle_ = ScaledStyleSheet(1.0);
  setStyleSheet(scaledStyle_);
}

// At 1.5, a control at x 5 and 5 wide runs from 8 to 15, and its neighbour at 10 starts at 15.
// Rounding the width by itself would give 8 and overlap it.
QRect ZoomPanel::ScaledRect(const QRect& designed, double factor) {
  const auto at = [factor](int units) { return static_cast<int>(std::lround(units * factor)); };
  const int left = at(designed.x());
  const int top = at(designed.y());
  const int right = at(designed.x() + designed.width());
  const int bottom = at(designed.y() + designed.height());
  return {left, top, right - left, bottom - top};
}

void ZoomPanel::place(QWidget* control, const QRect& designed, const QFont& font) {
  // QFont reports -1 for a size set in points; 12 is used then.
  Placed placed{control, designed, font, font.pixelSize() > 0 ? font.pixelSize() : 12};
  apply(placed);
  placed_.push_back(std::move(placed));
}

QRect ZoomPanel::designedGeometry(const QWidget* control) const {
  for (const Placed& placed : placed_) {
    if (placed.control == control) return placed.geometry;
  }
  return {};
}

void ZoomPanel::apply(const Placed& placed) const {
  // The QPointer turns null when the control is deleted, and its entry is skipped.
  if (!placed.control) return;
  placed.control->setGeometry(ScaledRect(placed.geometry, scale_));
  QFont font = placed.font;
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(placed.pixelSize * double(scale_)))));
  placed.control->setFont(font);
}

void ZoomPanel::setScale(float factor) {
  // Written as a negation so that NaN is refused along with zero and negative factors.
  if (!(factor > 0.0f) || factor == scale_) return;
  scale_ = factor;
  resize(ScaledRect(QRect(QPoint(0, 0), designSize_), scale_).size());
  for (const Placed& placed : placed_) apply(placed);
  // Re-polishing every control is costly, so only when a rounded size in the style changes.
  QString style = ScaledStyleSheet(scale_);
  if (style != scaledStyle_) {
    scaledStyle_ = std::move(style);
    setStyleSheet(scaledStyle_);
  }
}

}  // namespace kaldo::ui
