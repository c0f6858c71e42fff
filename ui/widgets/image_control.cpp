#include "image_control.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <utility>

#include "dark_theme.h"
#include "picture_fit.h"

namespace kaldo::ui {

namespace {
constexpr int kFrameWidth = 1;
}

ImageControl::ImageControl(QWidget* parent) : QAbstractButton(parent) {
  setContentsMargins(kFrameWidth, kFrameWidth, kFrameWidth, kFrameWidth);
  setFocusPolicy(Qt::StrongFocus);
}

void ImageControl::setPicture(QImage picture) {
  picture_ = std::move(picture);
  fittedCurrent_ = false;
  UpdateOpaque();
  update();
  emit pictureChanged();
}

void ImageControl::clearToBlack() {
  if (picture_.isNull()) return;
  QImage black(picture_.size(), QImage::Format_RGB32);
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

void ImageControl::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  UpdateOpaque();
}

void ImageControl::UpdateOpaque() {
  const qreal ratio = devicePixelRatioF();
  const bool covered = !picture_.isNull() && ratio == std::floor(ratio) && pictureRect() == QRectF(contentsRect());
  setAttribute(Qt::WA_OpaquePaintEvent, covered);
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt's default treats the second press as a press, so that the release after it clicks.
  QAbstractButton::mouseDoubleClickEvent(event);
  doubleClickPressed_ = event->button() == Qt::LeftButton && isDown();
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
  const bool activates =
      std::exchange(doubleClickPressed_, false) && event->button() == Qt::LeftButton && hitButton(event->position().toPoint());
  QAbstractButton::mouseReleaseEvent(event);
  if (activates) emit activated();
}

void ImageControl::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    emit activated();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

void ImageControl::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  const QRectF target = pictureRect();
  // Start on a whole device pixel and cover whole device pixels, so that a picture of exactly the
  // frame's device size meets the screen one pixel to one pixel.
  const QPointF topLeft(std::round(target.left() * ratio) / ratio, std::round(target.top() * ratio) / ratio);
  const QSize devicePixels(std::max(1, static_cast<int>(std::lround(target.width() * ratio))),
                           std::max(1, static_cast<int>(std::lround(target.height() * ratio))));
  // The picture is fitted before anything is painted. Qt's solid fills leave the upper halves of
  // the vector registers in use, and while they are, such processors slow every SSE instruction
  // that lacks the VEX prefix: pixman's scaling after the frame's fills took 2.2 ms a picture
  // instead of 0.5 ms.
  if (!picture_.isNull() && (!fittedCurrent_ || fitted_.size() != devicePixels)) {
    if (picture_.size() == devicePixels)
      fitted_ = picture_;
    else
      ResamplePicture(picture_, devicePixels, fitted_);
    fittedCurrent_ = true;
  }

  QPainter painter(this);
  // The frame's edges are filled as rectangles, which cover whole device pixels at any density,
  // where a stroked outline would straddle the edge of the control.
  const QColor frame = hasFocus() ? theme::kHighlight : theme::kFrame;
  const QRect box = rect();
  painter.fillRect(QRect(box.left(), box.top(), box.width(), kFrameWidth), frame);
  painter.fillRect(QRect(box.left(), box.bottom() - kFrameWidth + 1, box.width(), kFrameWidth), frame);
  painter.fillRect(QRect(box.left(), box.top() + kFrameWidth, kFrameWidth, box.height() - 2 * kFrameWidth), frame);
  painter.fillRect(QRect(box.right() - kFrameWidth + 1, box.top() + kFrameWidth, kFrameWidth,
                         box.height() - 2 * kFrameWidth),
                   frame);
  if (picture_.isNull() || fitted_.isNull()) return;
  fitted_.setDevicePixelRatio(ratio);
  painter.drawImage(topLeft, fitted_);
  emit pictureDrawn();
}

}  // namespace kaldo::ui
