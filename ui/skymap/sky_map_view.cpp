#include "sky_map_view.h"

#include <algorithm>

namespace kaldo::skymap {

namespace {

// Room around the whole sky for the labels of the grid's edges.
constexpr double kMarginX = 1.06;
constexpr double kMarginY = 1.12;

}  // namespace

SkyMapView::SkyMapView(QSizeF size) : size_(size) {}

void SkyMapView::Resize(QSizeF size) { size_ = size; }

void SkyMapView::Set(double zoom, MapPoint centre) {
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  // The middle of the view never leaves the sky's bounding box, so some of the sky stays in view.
  centre_.x = std::clamp(centre.x, -HammerAitoff::kHalfWidth, HammerAitoff::kHalfWidth);
  centre_.y = std::clamp(centre.y, -HammerAitoff::kHalfHeight, HammerAitoff::kHalfHeight);
}

double SkyMapView::Scale() const {
  const double fit = std::min(size_.width() / (2 * static_cast<double>(HammerAitoff::kHalfWidth) * kMarginX),
                              size_.height() / (2 * static_cast<double>(HammerAitoff::kHalfHeight) * kMarginY));
  return fit * zoom_;
}

QPointF SkyMapView::ToScreen(const MapPoint& p) const {
  const double s = Scale();
  // The plane's y grows to the north, the screen's downwards.
  return {size_.width() / 2 + static_cast<double>(p.x - centre_.x) * s,
          size_.height() / 2 - static_cast<double>(p.y - centre_.y) * s};
}

MapPoint SkyMapView::ToPlane(const QPointF& pixel) const {
  const double s = Scale();
  return {centre_.x + static_cast<long double>((pixel.x() - size_.width() / 2) / s),
          centre_.y - static_cast<long double>((pixel.y() - size_.height() / 2) / s)};
}

void SkyMapView::ZoomAbout(const QPointF& anchor, double factor) {
  const MapPoint held = ToPlane(anchor);
  const double zoom = std::clamp(zoom_ * factor, kMinZoom, kMaxZoom);
  // The centre that puts `held` back under `anchor` at the new scale.
  const double s = Scale() / zoom_ * zoom;
  Set(zoom, {held.x - static_cast<long double>((anchor.x() - size_.width() / 2) / s),
             held.y + static_cast<long double>((anchor.y() - size_.height() / 2) / s)});
}

void SkyMapView::PanBy(const QPointF& pixels) {
  const double s = Scale();
  Set(zoom_, {centre_.x - static_cast<long double>(pixels.x() / s), centre_.y + static_cast<long double>(pixels.y() / s)});
}

}  // namespace kaldo::skymap
