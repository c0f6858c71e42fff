// The sky map as a widget: painted at the widget's size, zoomed with the wheel about the cursor
// and with + and -, panned by dragging and with the arrows, Home back to the whole sky; the
// nearest galaxy named on hover, and a click telling which galaxy was clicked.
#pragma once

#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <optional>

#include "sky_map_painter.h"
#include "sky_map_view.h"

namespace kaldo::ui {

class SkyMapCanvas : public QWidget {
  Q_OBJECT
 public:
  // A hover or click counts within this many pixels of a dot's centre.
  static constexpr double kPickRadius = 6.0;

  // `map` must outlive the canvas.
  explicit SkyMapCanvas(skymap::SkyMapPainter& map, QWidget* parent = nullptr);

  skymap::SkyMapView& view() { return view_; }
  const skymap::SkyMapView& view() const { return view_; }
  // Where `galaxy`'s dot is on the widget, if it has a position.
  std::optional<QPointF> PixelOf(std::int32_t galaxy) const;

  void ZoomBy(double factor);
  void PanBy(QPoint pixels);
  void ResetView();

 signals:
  void galaxyClicked(std::int32_t galaxy);
  // The zoom or the part of the sky shown changed.
  void viewChanged();
  // The galaxy under the mouse, 0 for none.
  void hovered(std::int32_t galaxy);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  skymap::SkyMapPainter& map_;
  skymap::SkyMapView view_;
  std::optional<QPointF> pressedAt_;  // where the left button went down, until it comes up
  QPointF lastDragAt_;
  bool dragged_ = false;
};

}  // namespace kaldo::ui
