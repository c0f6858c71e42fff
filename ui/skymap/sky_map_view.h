// Which part of the map's plane a view shows, and at what size: the whole sky fitted to the view
// at zoom 1, up to 20 times closer, and the changes between the plane and the view's pixels.
#pragma once

#include <QPointF>
#include <QSizeF>

#include "astro/hammer_aitoff.h"

namespace kaldo::skymap {

class SkyMapView {
 public:
  static constexpr double kMinZoom = 1.0;
  static constexpr double kMaxZoom = 20.0;

  explicit SkyMapView(QSizeF size = {1600, 1000});

  QSizeF size() const { return size_; }
  void Resize(QSizeF size);

  double zoom() const { return zoom_; }
  // The plane point at the middle of the view.
  MapPoint centre() const { return centre_; }
  // Sets both, kept within their bounds (as when restoring a remembered view).
  void Set(double zoom, MapPoint centre);
  void Reset() { Set(kMinZoom, {}); }

  // Pixels per plane unit.
  double Scale() const;
  QPointF ToScreen(const MapPoint& p) const;
  MapPoint ToPlane(const QPointF& pixel) const;

  // Multiplies the zoom by `factor`, keeping the plane point under `anchor` where it is.
  void ZoomAbout(const QPointF& anchor, double factor);
  // Moves the map's content by `pixels` on the screen.
  void PanBy(const QPointF& pixels);

 private:
  QSizeF size_;
  double zoom_ = kMinZoom;
  MapPoint centre_;
};

}  // namespace kaldo::skymap
