// The framed picture box of the main window: draws its picture scaled to fit, keeping the
// picture's proportions, at the screen's full pixel density, and reports clicks.
#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QRectF>

namespace kaldo::ui {

class ImageControl : public QAbstractButton {
  Q_OBJECT
 public:
  explicit ImageControl(QWidget* parent = nullptr);

  const QImage& picture() const noexcept { return picture_; }
  void setPicture(QImage picture);
  // Opaque black at the picture's current size; with no picture yet there is nothing to fill,
  // so the box stays empty.
  void clearToBlack();

  // Where the picture lands, in the control's own coordinates: the largest rectangle with the
  // picture's proportions inside the frame, centred. Empty without a picture.
  QRectF pictureRect() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The picture resampled once to the device pixels it covers, so that nothing is scaled again
  // when painting (and nothing is blurred by a second, logical-resolution scaling).
  const QPixmap& DevicePixmap(const QRectF& target, qreal devicePixelRatio);

  QImage picture_;
  QPixmap devicePixmap_;
};

}  // namespace kaldo::ui
