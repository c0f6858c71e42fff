/*
 * Draws a framed picture from a pixmap already scaled to the screen's pixels. setPicture drops
 * that pixmap, and the next paint has DevicePixmap build it again, as it also does when the target
 * size or pixel ratio changes. pictureRect gives the place for it inside the frame.
 */
#include "image_control.h"

#include <QPainter>

#include <cmath>
#include <utility>

#include "dark_theme.h"

namespace kaldo::ui {

namespace {
constexpr int kFrameWidth = 1;
}

ImageControl::ImageControl(QWidget* parent) : QAbstractButton(parent) {
  // Makes contentsRect() the area inside the frame, which pictureRect relies on: a control of 780
  // leaves 778 for the picture.
  setContentsMargins(kFrameWidth, kFrameWidth, kFrameWidth, kFrameWidth);
  setFocusPolicy(Qt::StrongFocus);
}

void ImageControl::setPicture(QImage picture) {
  picture_ = std::move(picture);
  devicePixmap_ = QPixmap();
  update();
}

void ImageControl::clearToBlack() {
  if (picture_.isNull()) return;
  QImage black(picture_.size(), QImage::Format_ARGB32);
  black.fill(QColor::fromRgba(0xFF000000));
  setPicture(std::move(black));
}

QRectF ImageControl::pictureRect() const {
  if (picture_.isNull()) return {};
  const QRectF frame = contentsRect();
  QSizeF size = QSizeF(picture_.size()).scaled(frame.size(), Qt::KeepAspectRatio);
  QRectF target(QPointF(), size);
  target.moveCenter(frame.center());
  return target;
}

QSize ImageControl::sizeHint() const { return {780, 780}; }

const QPixmap& ImageControl::DevicePixmap(const QRectF& target, qreal devicePixelRatio) {
  // At least one pixel each way: a 2000 x 1 picture fitted to a width of 778 is 0.39 high, which
  // would round to 0.
  const QSize devicePixels(std::max(1, static_cast<int>(std::lround(target.width() * devicePixelRatio))),
                           std::max(1, static_cast<int>(std::lround(target.height() * devicePixelRatio))));
  if (devicePixmap_.isNull() || devicePixmap_.size() != devicePixels ||
      devicePixmap_.devicePixelRatio() != devicePixelRatio) {
    const QImage sized = picture_.size() == devicePixels
                             ? picture_
                             : picture_.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    devicePixmap_ = QPixmap::fromImage(sized);
    devicePixmap_.setDevicePixelRatio(devicePixelRatio);
  }
  return devicePixmap_;
}

void ImageControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(hasFocus() ? theme::kHighlight : theme::kFrame, kFrameWidth));
  painter.setBrush(Qt::NoBrush);
  // A line of width 1 is centred on its path, so moving in by half a unit keeps the whole frame
  // inside the control.
  painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  if (picture_.isNull()) return;

  const qreal ratio = devicePixelRatioF();
  const QRectF target = pictureRect();
  // Start on a whole device pixel so that one picture pixel meets one screen pixel.
  const QPointF topLeft(std::round(target.left() * ratio) / ratio, std::round(target.top() * ratio) / ratio);
  painter.drawPixmap(topLeft, DevicePixmap(target, ratio));
}

}  // namespace kaldo::ui
