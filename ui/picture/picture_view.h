// The picture window's canvas: one picture fitted to the view until the user zooms (wheel, keys),
// then shown at the zoom chosen and panned by dragging.
#pragma once

#include <QGraphicsView>
#include <QImage>

class QGraphicsPixmapItem;

namespace kaldo::ui {

class PictureView : public QGraphicsView {
  Q_OBJECT
 public:
  explicit PictureView(QWidget* parent = nullptr);

  // A new picture keeps the way it is shown: fitted stays fitted, a zoom stays that zoom.
  void setPicture(const QImage& picture);

  // Picture pixels per device pixel: 1 is 100 %, each picture pixel on one pixel of the screen.
  qreal zoom() const;
  bool isFitted() const noexcept { return fitted_; }

  void ZoomIn();
  void ZoomOut();
  void ZoomActualSize();
  void FitToWindow();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // The zoom at which the whole picture fills the view, proportions kept.
  qreal FittedZoom() const;
  void SetZoom(qreal zoom);
  // Leaves the fitted view; kept between 1/16 and 16 (or the fitted zoom, should that lie outside).
  void ZoomBy(qreal factor);

  QGraphicsPixmapItem* item_ = nullptr;
  bool fitted_ = true;
};

}  // namespace kaldo::ui
